/*
 * Ties the rebirth marker to the game's state: Bind looks up the systems and subscribes to their
 * events, each event runs Refresh, and Unbind drops the handlers and references.
 */
#include "RebirthHintView.h"

#include "app/save/SaveSystem.h"
#include "engine/core/Log.h"
#include "gameplay/rebirth/RebirthSystem.h"
#include "gameplay/speed/SpeedSystem.h"

namespace clackrun {

void RebirthHintView::Describe(Type<RebirthHintView>& type) {
    type.Base<TutorialGatedHintView>();
}

bool RebirthHintView::Bind() {
    saveSystem = SaveSystem::Ins();
    speedSystem = SpeedSystem::Ins();
    rebirthSystem = RebirthSystem::Ins();
    // Tested before any subscription, so a failed Bind leaves no handlers behind.
    if (!saveSystem || !speedSystem || !rebirthSystem) {
        Log::Error("[RebirthHintView] SaveSystem, SpeedSystem and RebirthSystem are required.");
        SetEnabled(false);
        return false;
    }
    speedSystem->LevelChanged.Add(*this, [this](int) { Refresh(); });
    rebirthSystem->OnRebirthCountChanged.Add(*this, [this](int) { Refresh(); });
    rebirthSystem->OnRebirthPerformed.Add(*this, [this] { Refresh(); });
    return true;
}

void RebirthHintView::Unbind() {
    // The handlers capture this object, so they are removed while the reference is still held.
    if (speedSystem) speedSystem->LevelChanged.RemoveAll(*this);
    if (rebirthSystem) {
        rebirthSystem->OnRebirthCountChanged.RemoveAll(*this);
        rebirthSystem->OnRebirthPerformed.RemoveAll(*this);
    }
    saveSystem.Reset();
    speedSystem.Reset();
    rebirthSystem.Reset();
}

void RebirthHintView::Refresh() {
    // With no rebirth system bound, the marker is hidden.
    if (TutorialAllows() && rebirthSystem && rebirthSystem->CanRebirth()) {
        Show();
    } else {
        Hide();
    }
}

}  // namespace clackrun
