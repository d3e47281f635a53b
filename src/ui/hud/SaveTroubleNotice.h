#pragma once
// A strip along the bottom of the HUD that tells the player their progress is
// not reaching the disk (it is full, or the data folder cannot be written).
// Play goes on; the strip leaves once a write works again.
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

class SaveTroubleNotice final : public Component {
public:
    static void Describe(Type<SaveTroubleNotice>& type);

    void OnFrame() override;

    Ref<SceneObject> panel;  // shown while writes fail
};

}  // namespace clackrun
