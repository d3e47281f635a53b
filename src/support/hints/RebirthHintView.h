#pragma once
// The marker on the rebirth button: shown while a rebirth is possible, once
// the starter tutorial is finished. Refreshes on level changes and rebirths.
#include "engine/core/Object.h"
#include "support/hints/TutorialGatedHintView.h"

namespace clackrun {

class RebirthSystem;
class SaveSystem;
class SpeedSystem;

class RebirthHintView final : public TutorialGatedHintView {
public:
    static void Describe(Type<RebirthHintView>& type);

    void Refresh() override;
    bool Bind() override;
    void Unbind() override;

    // Bound at run time; none while unbound.
    Ref<SaveSystem> saveSystem;
    Ref<SpeedSystem> speedSystem;
    Ref<RebirthSystem> rebirthSystem;

protected:
    SaveSystem* BoundSave() const override { return saveSystem.Get(); }
};

}  // namespace clackrun
