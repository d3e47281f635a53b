/*
 * Turns the registered components into one draw list per frame and, with a window attached, draws
 * it. OnDraw calls BuildFrame, which takes in moved transforms, chooses the environment, has
 * drawers, ribbons, sprites, figures, particles, text and shadows queue their draws in world_, and
 * then lets world_ turn everything into list_. The queues last for one build: BuildDrawList reads
 * them and EndFrame empties them, in that order. Components are held as plain pointers, so each
 * has to leave its list before it dies. Work on the renderer needs the window's context made
 * current first.
 */
#include "engine/render/RenderSystem.h"

#include "engine/animation/Animator.h"
#include "engine/animation/FigureBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Window.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Content.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace clackrun {
namespace {

// Moves in a row before a renderer leaves its chunk for the loose list.
constexpr int kMovingStreak = 3;

}  // namespace

// The layer listener captures this object, so its id is kept for the destructor to remove it by.
RenderSystem::RenderSystem() : channel_(TransformChanges::Register("render")) {
    // The outline pass picks renderers by layer; hear of changes instead of polling.
    layerListener_ = SceneObject::layerChanged.Add([this](SceneObject& object) { LayerChanged(object); });
    // Shaders live with the rest of the content.
    if (Content* content = Content::TryCurrent()) Shader::SetContentRoot(content->Root().string());
}

void RenderSystem::DrawDebugLine(Vec3 a, Vec3 b, Color color, float seconds) {
    // The expiry is an absolute real time: a 2 second line asked for at 10.0 is dropped by the
    // first build that finds the clock at 12.0 or later, after drawing it once more. A negative
    // duration counts as 0.
    debugLines_.push_back({{a, b, color.ToVec4()}, Time::RealTime() + std::max(seconds, 0.0f)});
}

void RenderSystem::DrawDebugBox(Vec3 center, Vec3 size, Color color, float seconds) {
    Vec3 h = size * 0.5f;
    // Bits 0, 1 and 2 of the corner number choose the side on x, y and z, so corner 5 (binary 101)
    // is at +x, -y, +z.
    auto corner = [&](int i) { return center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
    // Setting one clear bit walks along one edge, and going only from clear to set gives each of
    // the 12 edges once: corner 0 leads to 1, 2 and 4, corner 5 only to 7, corner 7 to none.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) DrawDebugLine(corner(i), corner(i | bit), color, seconds);
}

// Three circles of 24 segments, one around each axis, make 72 lines. For axis 0 the cosine goes to
// y and the sine to z, which gives the circle in the yz plane.
void RenderSystem::DrawDebugSphere(Vec3 center, float radius, Color color, float seconds) {
    constexpr int kSteps = 24;
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < kSteps; ++i) {
            auto point = [&](int k) {
                float a = 6.2831853f * static_cast<float>(k) / kSteps;
                Vec3 p(0.0f);
                p[(axis + 1) % 3] = std::cos(a) * radius;
                p[(axis + 2) % 3] = std::sin(a) * radius;
                return center + p;
            };
            DrawDebugLine(point(i), point(i + 1), color, seconds);
        }
}

RenderSystem::~RenderSystem() {
    // The listener calls into this object, so it goes before anything is torn down.
    SceneObject::layerChanged.Remove(layerListener_);
    // GPU copies are freed on the context they were made in.
    if (window_ && renderer_) window_->MakeCurrent();
    renderer_.reset();
}

RenderSystem* RenderSystem::Current() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->GetSystem<RenderSystem>() : nullptr;
}

bool RenderSystem::AttachWindow(Window* window) {
    // The old renderer is freed while window_ still names the old window, so that window's context
    // is current at that moment; only then is the new one taken.
    if (window_ && renderer_) window_->MakeCurrent();
    renderer_.reset();
    window_ = window;
    if (!window) return true;
    window->MakeCurrent();
    std::string error;
    renderer_ = Renderer::Create(&error);
    // A failure puts window_ back to null, so after a call window_ and renderer_ are either both
    // set or both null.
    if (!renderer_) {
        Log::Error("[RenderSystem] {}", error);
        window_ = nullptr;
        return false;
    }
    return true;
}

glm::ivec2 RenderSystem::TargetSize() const {
    return window_ ? window_->DrawableSize() : headlessSize_;
}

void RenderSystem::Register(MeshRenderer& r) {
    // id_ doubles as the mark of being registered, so a second call does nothing. index_ below
    // remembers the place in renderers_, which lets Unregister take the entry out without a
    // search.
    if (r.id_ != RenderWorld::kNone) return;
    r.moving_ = false;
    r.streak_ = 0;
    r.lastMoved_ = 0;
    r.layerSeen_ = r.Owner().Layer();
    r.id_ = world_.Add(r.MakeRenderable());
    r.index_ = renderers_.size();
    renderers_.push_back(&r);
    r.GetTransform().Watch(channel_);
    if (r.castShadow) shadowCasters_.push_back(&r);
}

void RenderSystem::Unregister(MeshRenderer& r) {
    if (r.id_ == RenderWorld::kNone) return;
    world_.Remove(r.id_);
    r.id_ = RenderWorld::kNone;
    // The last renderer fills the hole and takes over the freed index, so renderers_ keeps no
    // order. When r is itself the last, it is written over itself and then popped.
    MeshRenderer* last = renderers_.back();
    renderers_[r.index_] = last;
    last->index_ = r.index_;
    renderers_.pop_back();
    if (r.moving_) std::erase(moving_, &r);
    if (r.castShadow) std::erase(shadowCasters_, &r);
    // Another renderer on the same object may still want to hear of its moves.
    bool shared = false;
    for (MeshRenderer* other : r.Owner().GetComponents<MeshRenderer>()) shared |= other != &r && other->IsRegistered();
    if (!shared) r.GetTransform().Unwatch(channel_);
}

void RenderSystem::Moved(Transform& t) {
    for (MeshRenderer* r : t.Owner().GetComponents<MeshRenderer>()) {
        if (!r->IsRegistered()) continue;
        // A move in the frame right after the last one adds to the streak, otherwise it starts at
        // 1 again. Moves in frames 10, 11 and 12 give 1, 2 and 3, and the third takes the renderer
        // out of its chunk; with frame 11 missed, frame 12 gives 1.
        r->streak_ = r->lastMoved_ + 1 == frame_ ? r->streak_ + 1 : 1;
        r->lastMoved_ = frame_;
        if (!r->moving_ && r->streak_ >= kMovingStreak) {
            // Something that keeps moving would rebuild its chunk every frame.
            r->moving_ = true;
            moving_.push_back(r);
            world_.Update(r->id_, r->MakeRenderable());
        } else {
            world_.SetMatrix(r->id_, t.LocalToWorld());
        }
    }
}

// The world keeps its own copy of each renderable, so a new layer has to be pushed to it.
// layerSeen_ holds the layer handed over last, which spares an update when the layer is the same
// as before.
void RenderSystem::LayerChanged(SceneObject& object) {
    for (auto& c : object.Components()) {
        auto* r = dynamic_cast<MeshRenderer*>(c.get());
        if (!r || !r->IsRegistered() || r->layerSeen_ == object.Layer()) continue;
        r->layerSeen_ = object.Layer();
        world_.Update(r->id_, r->MakeRenderable());
    }
}

void RenderSystem::BuildFrame() {
    // Counted up before the drain, so that Moved stamps renderers with the frame now being built.
    ++frame_;
    TransformChanges::Drain(channel_, [this](Transform& t) { Moved(t); });
    for (size_t i = 0; i < moving_.size();) {
        MeshRenderer* r = moving_[i];
        // With 30 rest frames, a renderer that last moved in frame 12 stays loose through frame 42
        // and returns to a chunk in frame 43.
        if (frame_ - r->lastMoved_ > static_cast<uint64_t>(kRestFrames)) {
            r->moving_ = false;
            world_.Update(r->id_, r->MakeRenderable());
            // The hole is filled from the back and i stays put, so the renderer swapped in is
            // looked at next.
            moving_[i] = moving_.back();
            moving_.pop_back();
        } else {
            ++i;
        }
    }

    // Each build starts from the default environment, so nothing lingers from a settings or light
    // component that has gone.
    Environment env;
    world_.outlineLayers = 1u << Layers::Outline;
    if (!settings_.empty()) {
        settings_.front()->ApplyTo(env);
        int layer = settings_.front()->outlineLayer;
        // The layer becomes a mask of one bit: layer 3 gives 8. Shifting a 32-bit value by a
        // negative count or by 32 and more is undefined, so layers outside 0 to 31 give an empty
        // mask instead.
        world_.outlineLayers = layer >= 0 && layer < 32 ? 1u << layer : 0;
    }
    if (!lights_.empty()) {
        const Light& light = *lights_.front();
        env.lightDirection = light.GetTransform().Forward();
        env.lightColor = Vec3(light.color.r, light.color.g, light.color.b);
        env.lightIntensity = light.intensity;
    }
    world_.environment = env;

    // A line asked for with no duration still shows in the frame it was asked in.
    const double real = Time::RealTime();
    for (const TimedLine& l : debugLines_) world_.DrawLine(l.line.a, l.line.b, l.line.color);
    std::erase_if(debugLines_, [real](const TimedLine& l) { return l.until <= real; });

    // Over a copy: a drawer may leave as it draws.
    std::vector<IFrameDrawer*> drawers = frameDrawers_;
    // Drawers are asked before the camera is looked for, so they are called even in a frame that
    // shows no world.
    for (IFrameDrawer* d : drawers) d->DrawFrame(world_);

    Camera* camera = Camera::Main();
    if (!camera) {
        // Nothing is drawn without a camera, not even the sky.
        world_.EndFrame();
        // The previous frame's draws are wiped here because BuildDrawList, which otherwise clears
        // the list, is not reached. Overlays are still added, so they show without a camera.
        list_.Clear();
        list_.camera = CameraView{};
        list_.camera.targetSize = TargetSize();
        list_.environment.drawSky = false;
        for (const OverlayLayer& o : overlays_) list_.AddOverlay(o);
        overlays_.clear();
        return;
    }
    const CameraView view = camera->View();
    const double now = Time::GameTime();
    if (!ribbons_.empty() && !ribbonMaterial_) {
        ribbonMaterial_ = std::make_unique<Material>("Ribbon");
        ribbonMaterial_->doubleSided = true;
    }
    for (RibbonRenderer* r : ribbons_) {
        r->Step(now, view.position);
        if (r->mesh_.TriangleCount() == 0) continue;
        Material* m = r->material.Get();
        if (m) m->Prepare();
        // The identity matrix leaves the vertices where they are, so a ribbon's mesh has to be in
        // world space.
        world_.DrawMesh(r->mesh_, m ? *m : *ribbonMaterial_, glm::mat4(1.0f), glm::vec4(1.0f), r->Owner().Layer());
    }
    for (SpriteRenderer* s : sprites_) {
        // A billboard takes only its position and its x and y scale from the transform, since the
        // camera decides which way it faces. A flat sprite goes through the whole matrix and turns
        // with its object.
        if (s->billboard) {
            Vec3 scale = s->GetTransform().LossyScale();
            world_.DrawSprite(s->DrawnTexture(), s->GetTransform().Position(), s->size * Vec2(scale.x, scale.y),
                              s->color.ToVec4(), s->roll);
        } else {
            glm::mat4 m = s->GetTransform().LocalToWorld() * glm::scale(glm::mat4(1.0f), Vec3(s->size, 1));
            world_.DrawSpriteAt(s->DrawnTexture(), m, s->color.ToVec4(), s->Owner().Layer());
        }
    }
    if (!figureParts_.empty()) DrawFigures(view);
    if (!ParticleSystem::Live().empty()) DrawParticles(view);
    for (WorldText* t : texts_)
        if (!t->text.empty()) world_.DrawText(t->text, t->GetTransform().Position(), t->height, t->color.ToVec4());
    // Only the height comes from the probe; without a probe, or when it finds no ground, the point
    // comes back unchanged.
    auto ground = [&](Vec3 feet) {
        if (groundProbe_)
            if (std::optional<float> y = groundProbe_(feet)) return Vec3(feet.x, *y, feet.z);
        return feet;
    };
    for (BlobShadow* s : shadows_) {
        Vec3 feet = s->GetTransform().Position() - Vec3(0, s->groundOffset, 0);
        world_.DrawBlobShadow(ground(feet), s->radius, s->opacity);
    }
    for (MeshRenderer* r : shadowCasters_) {
        Bounds box = r->WorldBounds();
        // The shadow lies under the middle of the box's underside, with a radius a tenth larger
        // than the wider half side: extents of 0.5 by 0.3 give 0.55.
        Vec3 feet(box.center.x, box.Min().y, box.center.z);
        world_.DrawBlobShadow(ground(feet), std::max(box.extents.x, box.extents.z) * 1.1f);
    }
    world_.time = static_cast<float>(now);
    // Everything queued above is read here and dropped by EndFrame; the other way round the frame
    // would lose it. Overlays follow because BuildDrawList starts by clearing the list.
    world_.BuildDrawList(view, list_);
    world_.EndFrame();
    for (const OverlayLayer& o : overlays_) list_.AddOverlay(o);
    overlays_.clear();
}

void RenderSystem::DrawFigures(const CameraView& view) {
    if (!figureBox_) {
        // Rounded by a tenth of each side, so a head stays a toy's head and an eye stays a dot.
        figureBox_ = MeshBuilder::RoundedBox(Vec3(1), 0.1f, 2);
        figureMaterial_ = std::make_unique<Material>("Standard");
    }
    // An animator that culls poses only while some part of its figure is in view.
    for (FigurePart* p : figureParts_)
        if (Animator* a = p->PosingAnimator()) a->SetVisible(false);
    // The loop above has set the animators invisible, and parts found in view switch theirs back
    // on below. This takes two passes because parts can share an animator, and one out of view
    // must not undo what a visible one has set.
    const FrustumPlanes planes = view.Frustum();
    const float far = std::min(world_.drawDistance, view.farClip);
    for (FigurePart* p : figureParts_) {
        // A part whose three sides are all zero is not drawn and does not keep its animator
        // visible either.
        if (p->size == Vec3(0)) continue;
        const glm::mat4 m = p->BoxToWorld();
        const Bounds box = TransformedBounds(figureBox_->GetBounds(), m);
        if (box.SqrDistance(view.position) > far * far || !CameraView::Intersects(planes, box)) continue;
        if (Animator* a = p->PosingAnimator()) a->SetVisible(true);
        // All parts share one mesh and material: one instanced submission per layer.
        const int layer = p->Owner().Layer();
        FigureBatch* batch = nullptr;
        for (FigureBatch& b : figureBatches_)
            if (b.layer == layer) batch = &b;
        // Batches stay from frame to frame with their instances emptied, which keeps the vectors'
        // memory. A layer with no part in view leaves an empty batch, and DrawMeshInstanced
        // ignores a count of 0.
        if (!batch) batch = &figureBatches_.emplace_back(FigureBatch{layer, {}});
        batch->instances.push_back({m, p->color.ToVec4(), glm::vec4(-1, 0, 0, 0)});
    }
    for (FigureBatch& b : figureBatches_) {
        // The instances are copied into the world's buffer, so they can be cleared at once. The
        // mesh and material are kept by address and have to live at least until the draw list is
        // built.
        world_.DrawMeshInstanced(*figureBox_, *figureMaterial_, b.instances.data(), b.instances.size(), b.layer);
        b.instances.clear();
    }
}

void RenderSystem::DrawParticles(const CameraView& view) {
    if (!particleMaterial_) {
        particleMaterial_ = std::make_unique<Material>("Sprite");
        // Blended quads that write no depth do not hide one another, so the order they are drawn
        // in decides the picture; hence the sort below.
        particleMaterial_->transparent = true;
        particleMaterial_->depthWrite = false;
        particleMaterial_->doubleSided = true;
    }
    const FrustumPlanes planes = view.Frustum();
    const Vec3 right = view.Right(), up = view.Up(), forward = view.Forward();
    for (ParticleSystem* system : ParticleSystem::Live()) {
        particleQuads_.clear();
        system->CollectQuads(particleQuads_);
        if (particleQuads_.empty()) continue;
        // The box starts inside out, so the first quad sets both corners. Empty systems were
        // skipped above and never reach the test with this inverted box.
        Vec3 lo(1e30f), hi(-1e30f);
        for (const ParticleQuad& q : particleQuads_) {
            lo = glm::min(lo, q.position - Vec3(q.size * 0.5f));
            hi = glm::max(hi, q.position + Vec3(q.size * 0.5f));
        }
        if (!CameraView::Intersects(planes, Bounds::FromMinMax(lo, hi))) continue;
        // Back to front within the system; the draw list sorts systems among themselves.
        std::sort(particleQuads_.begin(), particleQuads_.end(), [&](const ParticleQuad& a, const ParticleQuad& b) {
            // Depth is measured along the view direction, largest first. The camera's position can
            // be left out, as it would shift all depths by the same amount.
            return glm::dot(a.position, forward) > glm::dot(b.position, forward);
        });
        particleInstances_.clear();
        for (const ParticleQuad& q : particleQuads_) {
            // The columns lay the unit quad's x and y along the camera's right and up, scaled to
            // the particle, so that it faces the view.
            glm::mat4 m(glm::vec4(right * q.size, 0), glm::vec4(up * q.size, 0), glm::vec4(forward, 0),
                        glm::vec4(q.position, 1));
            particleInstances_.push_back({m, q.color.ToVec4(), glm::vec4(-1, 0, 0, 0)});
        }
        world_.DrawMeshInstanced(RenderWorld::QuadMesh(), *particleMaterial_, particleInstances_.data(),
                                 particleInstances_.size(), system->Owner().Layer());
    }
}

void RenderSystem::OnDraw() {
    // The list is built even when it cannot be shown, so moves are still taken in and the draw
    // counts stay current while the window is minimised.
    BuildFrame();
    if (!renderer_ || !window_ || window_->IsMinimised()) return;
    window_->MakeCurrent();
    glm::ivec2 size = window_->DrawableSize();
    renderer_->Draw(list_, size.x, size.y);
    if (presentEachFrame) window_->Present();
}

std::shared_ptr<Texture2D> RenderSystem::DrawModelIcon(const Mesh& mesh, const Material& material, glm::ivec2 size,
                                                       Vec3 viewDirection, Color tint) {
    if (!renderer_ || !window_) {
        Log::Error("[RenderSystem] A model icon needs a window");
        return nullptr;
    }
    const_cast<Mesh&>(mesh).EnsureBuilt();
    const_cast<Material&>(material).Prepare();
    const Bounds box = mesh.GetBounds();
    DrawList icon;
    // Copied from the last built frame, so the scene's ambient and rim colours carry over to the
    // icon.
    icon.environment = world_.environment;
    icon.environment.drawSky = false;
    icon.environment.fog = false;
    // A key light from over the viewer's shoulder, whatever the scene's sun does.
    icon.environment.lightDirection = glm::normalize(glm::normalize(viewDirection) * 0.6f + Vec3(0.25f, -0.8f, 0));
    CameraView& cam = icon.camera;
    cam.targetSize = size;
    cam.clearColor = {0, 0, 0, 0};
    cam.fieldOfView = 30;
    // Far enough back that the bounding sphere fills the narrower side of the picture.
    const float radius = std::max(glm::length(box.extents), 1e-3f);
    // With an aspect of 1 the half angle is 15 degrees, and a radius of 1 gives a distance of 1 /
    // sin 15, about 3.86. An aspect of 0.5 halves the angle to 7.5 degrees and moves the camera
    // back. The radius is at least 0.001, so a mesh without size still gets a distance above zero.
    const float halfFov = glm::radians(cam.fieldOfView * 0.5f) * std::min(1.0f, cam.Aspect());
    const float distance = radius / std::sin(halfFov);
    // viewDirection points from the camera towards the model, hence the minus. It must not be
    // zero, because it is normalised.
    cam.position = box.center - glm::normalize(viewDirection) * distance;
    // The clip planes leave one radius to spare before and behind the bounding sphere: at distance
    // 3.86 and radius 1 they lie at 1.86 and 5.86.
    cam.nearClip = std::max(distance - radius * 2, 0.01f);
    cam.farClip = distance + radius * 2;
    cam.LookAt(box.center);
    icon.Add(mesh, material, {glm::mat4(1.0f), tint.ToVec4(), glm::vec4(-1, 0, 0, 0)});
    icon.Finish();
    window_->MakeCurrent();
    return renderer_->DrawToTexture(icon, size.x, size.y);
}

bool RenderSystem::Screenshot(const std::string& path) {
    if (!renderer_ || !window_) {
        Log::Error("[RenderSystem] A screenshot needs a window");
        return false;
    }
    window_->MakeCurrent();
    glm::ivec2 size = window_->DrawableSize();
    // The list of the last BuildFrame is drawn again rather than built anew, so changes made since
    // then do not show.
    renderer_->Draw(list_, size.x, size.y);
    return renderer_->Screenshot(path, size.x, size.y);
}

}  // namespace clackrun
