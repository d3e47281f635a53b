#pragma once
// The marker on the trail shop's button: shown while some trail of the shop
// is not owned and the Wins balance pays for it, once the starter tutorial is
// finished. Refreshes on Wins changes and when a trail is owned or worn.
#include <vector>

#include "engine/core/Object.h"
#include "support/hints/TutorialGatedHintView.h"

namespace clackrun {

class SaveSystem;
class TrailData;
class TrailSystem;
class WinsSystem;

class TrailHintView final : public TutorialGatedHintView {
public:
    static void Describe(Type<TrailHintView>& type);

    void Refresh() override;
    bool Bind() override;
    void Unbind() override;
    // The first catalog trail that is in the shop, not owned and affordable.
    bool HasAffordableUnownedTrail();

    std::vector<TrailData*> trails;  // reused buffer
    // Bound at run time; none while unbound.
    Ref<SaveSystem> saveSystem;
    Ref<WinsSystem> winsSystem;
    Ref<TrailSystem> trailSystem;

protected:
    SaveSystem* BoundSave() const override { return saveSystem.Get(); }
};

}  // namespace clackrun
