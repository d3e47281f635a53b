#pragma once
// The scene's one directional light: it shines along its object's forward axis.
// The first enabled light is used; with none, the environment's default light.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Light final : public Component {
public:
    static void Describe(Type<Light>& type);

    void OnEnable() override;
    void OnDisable() override;

    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1;
};

}  // namespace clackrun
