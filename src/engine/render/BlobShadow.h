#pragma once
// A soft dark disc on the ground under its object: the game's shadows (no shadow maps).
// The ground is found by the render system's ground probe when one is set.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace clackrun {

class BlobShadow final : public Component {
public:
    static void Describe(Type<BlobShadow>& type);
    void OnEnable() override;
    void OnDisable() override;

    float radius = 0.4f;     // metres
    float opacity = 0.45f;   // 0..1
    float groundOffset = 0;  // metres from the object's origin down to its feet
};

}  // namespace clackrun
