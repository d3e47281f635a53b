#pragma once
// A trail: a strip that follows its object and fades out behind it.
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Ribbon.h"

namespace clackrun {

class RibbonRenderer final : public Drawable {
public:
    static void Describe(Type<RibbonRenderer>& type);

    void OnEnable() override;
    void OnDisable() override;
    // Of the strip as last built; the object's position while it is empty.
    Bounds WorldBounds() const override;

    float time = 0.5f;               // seconds a point lasts
    float minVertexDistance = 0.1f;  // metres
    float startWidth = 0.4f;         // metres
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    Ref<Material> material;  // none: a plain unlit strip
    bool emitting = true;

    // Forgets the trail behind, so a jump never draws a streak.
    void Clear() { ribbon_.Clear(); }
    int PointCount() const { return ribbon_.PointCount(); }

private:
    friend class RenderSystem;
    void Step(double now, Vec3 cameraPosition);

    Ribbon ribbon_;
    Mesh mesh_;
};

}  // namespace clackrun
