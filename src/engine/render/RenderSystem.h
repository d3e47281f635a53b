#pragma once
// The renderer's frame-loop side. Each frame (OnDraw) it brings the render world
// up to date with what moved (through the transform change channel, never by
// polling every renderer), builds the main camera's draw list and, when a window
// is attached, draws and presents it. Without a window the list is still built,
// so draw calls and triangles can be counted headless.
//
// Components find it through Current(); with none installed they draw nothing.
// Wiring: register RegisterRenderTypes after the scene's types; add the system
// to the runtime before the first scene; for drawing, Window::Create and then
// AttachWindow (detach before the window is destroyed). A headless run attaches
// an offscreen window only when a picture is wanted.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clackrun {

class SceneObject;
class Window;
class Renderer;
class MeshRenderer;
class Camera;
class Light;
class RenderSettings;
class RibbonRenderer;
class SpriteRenderer;
class WorldText;
class BlobShadow;
class FigurePart;
struct ParticleQuad;
class Transform;
class Mesh;

// Something that queues direct draws (RenderWorld::DrawMeshInstanced) each
// time a frame is built, so that a frame built again, for a screenshot say,
// has them too. Register while enabled; the system does not own it.
class IFrameDrawer {
public:
    virtual ~IFrameDrawer() = default;
    virtual void DrawFrame(RenderWorld& world) = 0;
};

class RenderSystem final : public RuntimeSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The installed system of the current runtime, or null.
    static RenderSystem* Current();

    RenderWorld& World() { return world_; }
    // Draws into this window from now on (null detaches). False, with the reason
    // logged, when the window's context cannot be drawn with.
    bool AttachWindow(Window* window);
    Window* AttachedWindow() const { return window_; }
    Renderer* GetRenderer() const { return renderer_.get(); }
    // The render target's size in pixels: the window's drawable, else this.
    void SetHeadlessSize(glm::ivec2 size) { headlessSize_ = size; }
    glm::ivec2 TargetSize() const;
    // Presents after drawing (off when a host presents itself).
    bool presentEachFrame = true;
    // The level-of-detail bias of the quality settings. Every mesh here has one level, so nothing reads it.
    static inline float lodBias = 1;

    // Finds the ground under a point for blob shadows; null puts them at the object's feet.
    using GroundProbe = std::function<std::optional<float>(Vec3 from)>;
    // The probe finds ground from above metres over the point to below metres under it: a
    // shadow whose whole column lies out of view is left at the feet, where it is as unseen.
    void SetGroundProbe(GroundProbe probe, float above = 0.25f, float below = 20.0f) {
        groundProbe_ = std::move(probe);
        probeAbove_ = above;
        probeBelow_ = below;
    }

    // A line drawn for some real seconds (0: this frame only); debug shapes for
    // tools and checks. Boxes and spheres are made of lines.
    void DrawDebugLine(Vec3 a, Vec3 b, Color color, float seconds = 0);
    void DrawDebugBox(Vec3 center, Vec3 size, Color color, float seconds = 0);
    void DrawDebugSphere(Vec3 center, float radius, Color color, float seconds = 0);

    // A screen-space layer for this frame only, drawn over the world in the order
    // added (the UI adds its canvases at frame end). Its arrays must live until OnDraw.
    void AddOverlay(const OverlayLayer& layer) { overlays_.push_back(layer); }

    // Asked to draw, in order of adding, at the start of every frame build.
    void AddFrameDrawer(IFrameDrawer& drawer) { Join(frameDrawers_, drawer); }
    void RemoveFrameDrawer(IFrameDrawer& drawer) { Leave(frameDrawers_, drawer); }

    void OnDraw() override;
    // Brings the world up to date and builds the list without drawing (OnDraw does both).
    void BuildFrame();
    // A picture of one model for a shop card: framed to fit, lit from the front,
    // on a clear background, seen from its front (models face +Z) unless
    // told otherwise. Null without an attached window.
    std::shared_ptr<Texture2D> DrawModelIcon(const Mesh& mesh, const Material& material, glm::ivec2 size,
                                             Vec3 viewDirection = Vec3(-0.45f, -0.35f, -1),
                                             Color tint = Color::White());
    // Draws the last built frame into a PNG; needs an attached window.
    bool Screenshot(const std::string& path);

    const DrawList& LastFrame() const { return list_; }
    int DrawCalls() const { return list_.DrawCallCount(); }
    int64_t Triangles() const { return list_.TriangleCount(); }

    // Moving renderers join the loose list after this many frames in a row of moving,
    // and return to their chunk after resting this many frames.
    static constexpr int kRestFrames = 30;

private:
    friend class MeshRenderer;
    friend class Camera;
    friend class Light;
    friend class RenderSettings;
    friend class RibbonRenderer;
    friend class SpriteRenderer;
    friend class WorldText;
    friend class BlobShadow;
    friend class FigurePart;

    void Register(MeshRenderer& r);
    void Unregister(MeshRenderer& r);
    void Moved(Transform& t);
    void LayerChanged(SceneObject& object);
    void DrawFigures(const CameraView& view);
    void DrawParticles(const CameraView& view);

    template <class T>
    static void Join(std::vector<T*>& list, T& item) {
        list.push_back(&item);
    }
    template <class T>
    static void Leave(std::vector<T*>& list, T& item) {
        std::erase(list, &item);
    }

    RenderWorld world_;
    DrawList list_;
    Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    glm::ivec2 headlessSize_{1280, 720};
    GroundProbe groundProbe_;
    float probeAbove_ = 0, probeBelow_ = 0;
    int channel_ = -1;
    uint64_t frame_ = 0;
    Event<SceneObject&>::Id layerListener_ = 0;

    std::vector<MeshRenderer*> renderers_;
    std::vector<MeshRenderer*> moving_;
    std::vector<MeshRenderer*> shadowCasters_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<RenderSettings*> settings_;
    std::vector<RibbonRenderer*> ribbons_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<WorldText*> texts_;
    std::vector<BlobShadow*> shadows_;
    std::vector<IFrameDrawer*> frameDrawers_;
    std::vector<FigurePart*> figureParts_;
    std::unique_ptr<Mesh> figureBox_;  // a unit rounded box, scaled to each part
    std::unique_ptr<class Material> figureMaterial_;
    struct FigureBatch {
        int layer;
        std::vector<InstanceData> instances;
    };
    std::vector<FigureBatch> figureBatches_;            // this frame's visible parts, one batch per object layer
    std::unique_ptr<class Material> particleMaterial_;  // a soft round dot, blended
    std::vector<ParticleQuad> particleQuads_;
    std::vector<InstanceData> particleInstances_;
    std::unique_ptr<class Material> ribbonMaterial_;
    struct TimedLine {
        DebugLine line;
        double until;  // real time
    };
    std::vector<TimedLine> debugLines_;
    std::vector<OverlayLayer> overlays_;
};

}  // namespace clackrun
