/*
 * Keeps the trail marker in step with wins and trail ownership. Bind subscribes to three events
 * that all lead to Refresh, which searches the trail list again and shows or hides the marker;
 * Unbind undoes the subscriptions.
 */
#include "TrailHintView.h"

#include "app/save/SaveSystem.h"
#include "engine/core/Log.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/trail/TrailData.h"
#include "gameplay/trail/TrailSystem.h"

namespace clackrun {

void TrailHintView::Describe(Type<TrailHintView>& type) {
    type.Base<TutorialGatedHintView>();
}

bool TrailHintView::Bind() {
    saveSystem = SaveSystem::Ins();
    winsSystem = WinsSystem::Ins();
    trailSystem = TrailSystem::Ins();
    if (!saveSystem || !winsSystem || !trailSystem) {
        Log::Error("[TrailHintView] SaveSystem, WinsSystem and TrailSystem are required.");
        SetEnabled(false);
        return false;
    }
    // The handlers ignore the value they are passed, since Refresh reads the current state from
    // the systems.
    winsSystem->WinsChanged.Add(*this, [this](const BigNumber&) { Refresh(); });
    trailSystem->OwnedTrailChanged.Add(*this, [this](const std::string&) { Refresh(); });
    trailSystem->EquippedTrailChanged.Add(*this, [this](const std::string&) { Refresh(); });
    return true;
}

void TrailHintView::Unbind() {
    if (winsSystem) winsSystem->WinsChanged.RemoveAll(*this);
    if (trailSystem) {
        trailSystem->OwnedTrailChanged.RemoveAll(*this);
        trailSystem->EquippedTrailChanged.RemoveAll(*this);
    }
    // References are cleared last because removing the handlers needs them.
    saveSystem.Reset();
    winsSystem.Reset();
    trailSystem.Reset();
}

void TrailHintView::Refresh() {
    if (!TutorialAllows() || !HasAffordableUnownedTrail()) {
        Hide();
    } else {
        Show();
    }
}

bool TrailHintView::HasAffordableUnownedTrail() {
    // Unbound systems or a missing trail list count as nothing to buy, which hides the marker.
    if (!trailSystem || !winsSystem || !trailSystem->TrailList()) return false;
    trailSystem->GetTrailDatas(&trails);
    for (TrailData* trail : trails) {
        if (!trail || !trail->ShowInShop() || trailSystem->IsOwned(trail->ID)) continue;
        // One match is enough, so the search stops at the first listed, unowned trail the player
        // can pay for.
        if (winsSystem->CanSpend(trail->WinsCost())) return true;
    }
    return false;
}

}  // namespace clackrun
