#pragma once
// The ground arrow: a flat quad on the floor drawn with the flow shader, which
// tiles an arrow picture along the quad's length, scrolls it and fades it at
// both ends. The tutorial lays it from the player to a target and shows or
// hides it; the indicator builds its own quad, places itself and fades a
// visibility factor. Purely visual: no blob shadow, and every collider under it
// is switched off. Its quad and run-time material live as long as the component.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Material;
class Mesh;
class MeshRenderer;
class SpriteImage;
class Transform;

class WorldFlowIndicatorQZL final : public Component {
public:
    static void Describe(Type<WorldFlowIndicatorQZL>& type);

    static constexpr const char* ShaderName = "Game/VFX/World Flow Indicator";
    static constexpr const char* MeshName = "WorldFlowIndicator_AreaQuad";
    static constexpr const char* RuntimeMaterialName = "Runtime_WorldFlowIndicator_Material";

    WorldFlowIndicatorQZL();
    ~WorldFlowIndicatorQZL() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Lays the quad flat from start to end at height worldY. Points less than
    // 0.01 apart on the ground are ignored.
    void AlignBetweenAtHeight(Vec3 start, Vec3 end, float worldY);
    // The same at the points' mean height with useEndpointHeight, else at the object's own height.
    void AlignBetween(Vec3 start, Vec3 end);
    void AlignToAssignedPoints();

    // Fades the visibility to 1 or 0 over duration seconds of game time.
    void SetVisible(bool visible, float duration);
    void Show();
    void Hide();
    void ShowImmediate();
    void HideImmediate();

    float AreaLength() const { return areaLength; }
    void SetAreaLength(float value);
    float AreaWidth() const { return areaWidth; }
    void SetAreaWidth(float value);
    float FlowTileLength() const { return flowTileLength; }
    void SetFlowTileLength(float value);
    float FlowWidth() const { return flowWidth; }
    void SetFlowWidth(float value);
    Color MainColor() const { return mainColor; }
    void SetMainColor(Color value);
    float Opacity() const { return opacity; }
    void SetOpacity(float value);
    float DefaultFadeDuration() const { return defaultFadeDuration; }
    float Visibility() const { return visibility; }
    // The quad, rewritten in place by every rebuild; null before the first.
    Mesh* QuadMesh() const { return quad_.get(); }
    Material* RuntimeMaterial() const { return runtimeMaterial_.get(); }

    void BuildQuadMesh();
    void ApplySettings();
    void ResolveReferences();
    void ResetSimpleDefaults();
    void DisableCollidersForGameplayIfNeeded();
    void PauseEditorPreview();
    void PlayEditorPreview();
    // An edit of the fields: clamps them, re-aligns and rebuilds as configured.
    void OnValidate();

    // References
    Ref<MeshRenderer> meshRenderer;  // found or added on the same object
    Ref<SpriteImage> flowTexture;    // the arrow picture, sent as "_MainTex"
    Ref<Material> flowMaterial;      // used as it is when set
    std::string flowShader;          // the run-time material's shader; ShaderName when blank
    bool useMaterialPropertyBlock = true;
    // Area shape, metres
    float areaLength = 4;
    float areaWidth = 1.2f;
    float surfaceOffsetY = 0.025f;
    bool rebuildMeshOnValidate = true;
    // Flow visual size, metres
    float flowTileLength = 1.1f;  // one arrow tile along the length: smaller gives more arrows
    float flowWidth = 0.85f;      // the drawn band across, independent of the area width
    Vec2 flowOffset{0, 0};        // x along the length, y across
    // Endpoint alignment
    Ref<Transform> startPoint;
    Ref<Transform> endPoint;
    bool alignOnValidate = false;
    bool useEndpointHeight = false;
    bool reverseDirection = false;
    // Loop flow
    float scrollSpeed = 1.8f;  // tiles a second
    bool animateInEditor = false;
    // Colour and fade
    Color mainColor{0, 0.85f, 1, 1};
    float opacity = 0.62f;            // 0..1
    float emissionIntensity = 1.25f;  // 0..5
    float fadeInDistance = 0.1f;      // share of the length, 0..0.5
    float fadeOutDistance = 0.2f;     // share of the length, 0..0.5
    float edgeSoftness = 0.12f;       // share of the band's half width, 0..0.5
    // Runtime visibility
    bool visibleOnEnable = true;
    bool previewInEditMode = true;      // keeps it drawn outside play while it is placed
    float defaultFadeDuration = 0.18f;  // seconds of game time
    // Gameplay collision
    bool disableCollidersForGameplay = true;
    // Editor gizmos
    bool drawAreaGizmo = true;
    bool drawFlowVisualGizmo = true;
    bool drawFadeGizmo = true;
    Color areaGizmoColor{0, 0.9f, 1, 0.9f};
    Color flowGizmoColor{1, 1, 1, 0.85f};
    Color fadeGizmoColor{1, 1, 1, 0.7f};

private:
    // Whether the game runs this component (it has been created by a running scene).
    bool IsPlaying() const { return created_; }
    Material* ChooseMaterial();
    void ConfigureRenderer();
    void WriteProperties(struct MaterialProperties& properties) const;
    void ClampValues();
    Routine Fade(float target, float duration);

    std::unique_ptr<Mesh> quad_;
    std::unique_ptr<Material> runtimeMaterial_;
    RoutineHandle fadeRoutine_;
    float visibility = 1;
    bool created_ = false;
};

}  // namespace clackrun
