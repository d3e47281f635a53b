#pragma once
// A pad that shows one Wins bonus tier and selects it for the player. This is
// its binding to the tier service: the service hands itself over when a world
// is bound and takes itself back when it is left, and asks for a redraw after
// every tier change. The pad's texts, material and trigger sit on top of it.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace clackrun {

class BonusSpeedPointSystem;

class BonusPodium : public Component {
public:
    static void Describe(Type<BonusPodium>& type);

    std::string TierId() const;  // trimmed; "tier_01" when blank
    bool IsUnlocked() const;
    bool IsSelected() const;
    BonusSpeedPointSystem* PointSystem() const { return pointSystem.Get(); }

    void Initialize(BonusSpeedPointSystem* system);
    // Forgets the system only when it is the bound one.
    void Shutdown(BonusSpeedPointSystem* system);
    void RefreshView();

    // After each redraw request.
    Event<> ViewRefreshed;

    std::string tierId = "tier_01";

private:
    Ref<BonusSpeedPointSystem> pointSystem;
};

}  // namespace clackrun
