#pragma once
// The scene's look: sky gradient, fog, ambient light, rim light and the outline of
// objects on the outline layer. The first enabled one is used; colours are linear.
#include "engine/core/Math.h"
#include "engine/render/Environment.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace clackrun {

class RenderSettings final : public Component {
public:
    static void Describe(Type<RenderSettings>& type);

    void OnEnable() override;
    void OnDisable() override;

    bool drawSky = true;
    Color skyTop{0.33f, 0.62f, 1.0f, 1};
    Color skyHorizon{0.80f, 0.92f, 1.0f, 1};
    Color skyBottom{0.93f, 0.88f, 1.0f, 1};
    bool fog = true;
    Color fogColor{0.80f, 0.90f, 1.0f, 1};
    float fogStart = 25;  // metres
    float fogEnd = 90;
    Color ambientSky{0.55f, 0.60f, 0.72f, 1};
    Color ambientGround{0.42f, 0.36f, 0.40f, 1};
    Color rimColor{1, 1, 1, 1};
    float rimStrength = 0.35f;
    int outlineLayer = Layers::Outline;  // object layer drawn with an outline; -1 for none
    Color outlineColor{1, 0.86f, 0.24f, 1};
    float outlineWidth = 0.05f;  // metres

    // Writes these settings over an environment (the light is left alone).
    void ApplyTo(Environment& environment) const;
};

}  // namespace clackrun
