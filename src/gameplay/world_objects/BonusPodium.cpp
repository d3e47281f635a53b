/*
 * Joins a world pad to the tier system: a player entering the trigger zone leads to TrySelect, and
 * the system's two change events lead back to RefreshVisual. Enabling and Initialize can come in
 * either order, so both try to subscribe, and a flag for each source keeps a handler from being
 * added twice. Texts come from a config entry looked up by tier id, while the material follows the
 * live unlock and selection state. With no system bound the pad reads as locked and every try is
 * refused, though its texts can still be filled.
 */
#include "BonusPodium.h"

#include <charconv>

#include "app/numbers/NumberFormatter.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/speed/BonusSpeedPointConfig.h"
#include "gameplay/speed/BonusSpeedPointSystem.h"
#include "gameplay/world_objects/WorldSelectionMaterial.h"
#include "gameplay/world_objects/WorldTriggerZone.h"
#include "support/tutorial/TutorialSignalSystem.h"

namespace clackrun {

void BonusPodium::Describe(Type<BonusPodium>& type) {
    type.Base<Component>()
        .Field("triggerZone", &BonusPodium::triggerZone)
        .Field("materialState", &BonusPodium::materialState)
        .Field("tierId", &BonusPodium::tierId)
        .Field("selectCooldown", &BonusPodium::selectCooldown)
        .Field("textSpeedPointConfig", &BonusPodium::textSpeedPointConfig)
        .Field("winsText", &BonusPodium::winsText)
        .Field("bonusText", &BonusPodium::bonusText)
        .Field("tierText", &BonusPodium::tierText)
        .Field("winsTextFormat", &BonusPodium::winsTextFormat)
        .Field("onSelected", &BonusPodium::onSelected)
        .Field("onLockedTried", &BonusPodium::onLockedTried)
        .Action("TrySelect", &BonusPodium::TrySelectLast)
        .Action("RefreshText", &BonusPodium::RefreshView);
}

std::string BonusPodium::TierId() const {
    std::string_view trimmed = Strings::Trim(tierId);
    return trimmed.empty() ? "tier_01" : std::string(trimmed);
}

bool BonusPodium::IsUnlocked() const {
    return pointSystem && pointSystem->IsUnlocked(TierId());
}

bool BonusPodium::IsSelected() const {
    // Ids are compared without regard to case, so "Tier_01" in the scene matches "tier_01" in the
    // system.
    return pointSystem && Strings::EqualsIgnoreCase(pointSystem->EffectiveTierId(), TierId());
}

void BonusPodium::OnEnable() {
    if (triggerZone && !triggerSubscribed) {
        triggerZone->PlayerEntered.Add(*this, &BonusPodium::HandlePlayerEntered);
        triggerSubscribed = true;
    }
    SubscribeSystem();
    RefreshText(true);
    RefreshVisual();
}

void BonusPodium::OnDisable() {
    if (triggerSubscribed) {
        if (WorldTriggerZone* zone = triggerZone.Get()) zone->PlayerEntered.RemoveAll(*this);
        triggerSubscribed = false;
    }
    // pointSystem is kept, so enabling the pad again subscribes to the same system without another
    // Initialize.
    UnsubscribeSystem();
}

void BonusPodium::SubscribeSystem() {
    BonusSpeedPointSystem* system = pointSystem.Get();
    // A disabled pad may be initialised: it stores the system here unsubscribed, and OnEnable
    // subscribes later.
    if (!system || systemSubscribed || !IsActiveAndEnabled()) return;
    system->EffectiveTierChanged.Add(*this, [this](const WinsSpeedBonusEntry*) { RefreshVisual(); });
    system->UnlockStateChanged.Add(*this, [this] { RefreshVisual(); });
    systemSubscribed = true;
}

void BonusPodium::UnsubscribeSystem() {
    if (!systemSubscribed) return;
    if (BonusSpeedPointSystem* system = pointSystem.Get()) {
        system->EffectiveTierChanged.RemoveAll(*this);
        system->UnlockStateChanged.RemoveAll(*this);
    }
    systemSubscribed = false;
}

void BonusPodium::Initialize(BonusSpeedPointSystem* system) {
    if (!system) {
        Log::Error("[BonusPodium] BonusSpeedPointSystem is required.");
        return;
    }
    if (pointSystem.Get() != system) {
        // Must run while pointSystem still holds the old system, because the handlers are removed
        // through that reference.
        UnsubscribeSystem();
        pointSystem = system;
    }
    SubscribeSystem();
    RefreshText(true);
    RefreshVisual();
}

void BonusPodium::Shutdown(BonusSpeedPointSystem* system) {
    if (!system || pointSystem.Get() != system) return;
    UnsubscribeSystem();
    pointSystem.Reset();
}

void BonusPodium::RefreshView() {
    RefreshText(true);
    RefreshVisual();
    ViewRefreshed.Raise();
}

// The bound system's config wins over the pad's own, so the texts show the same table that decides
// the selection.
BonusSpeedPointConfig* BonusPodium::GetTextConfig() const {
    if (BonusSpeedPointSystem* system = pointSystem.Get()) {
        if (BonusSpeedPointConfig* config = system->SpeedPointConfig()) return config;
    }
    return textSpeedPointConfig.Get();
}

void BonusPodium::RefreshText(bool logMissingEntry) {
    BonusSpeedPointConfig* config = GetTextConfig();
    const WinsSpeedBonusEntry* entry = config ? config->GetEntry(TierId()) : nullptr;
    if (!entry) {
        if (logMissingEntry)
            Log::Error("[BonusPodium] Tier '{}' is missing from its Bonus Speed Point Config.", TierId());
        // The labels keep whatever they showed before when the tier has no entry.
        return;
    }
    if (WorldText* text = winsText.Get()) {
        text->text = Format::Composite(winsTextFormat, NumberFormatter::Short(entry->RequiredWins(), 0));
    }
    if (WorldText* text = bonusText.Get()) text->text = entry->DisplayName();
    if (WorldText* text = tierText.Get()) text->text = std::to_string(GetTierNumber(entry));
}

// The number is the entry's place in the table, counted from 1: the third entry shows 3 even if
// its id is "tier_10". Only an entry that the table lacks falls back to the digits of its id.
int BonusPodium::GetTierNumber(const WinsSpeedBonusEntry* entry) const {
    if (BonusSpeedPointConfig* config = GetTextConfig(); config && entry) {
        int position = 1;
        for (const WinsSpeedBonusEntry& e : config->Entries()) {
            if (&e == entry || Strings::EqualsIgnoreCase(e.Id(), entry->Id())) return position;
            ++position;
        }
    }
    return ParseTrailingNumber(entry ? entry->Id() : TierId());
}

// "tier_07" gives 7. "tier_" has no digits at its end and gives 1, "tier_0" is raised to 1, and a
// number too large for int also gives 1.
int BonusPodium::ParseTrailingNumber(std::string_view value) {
    if (Strings::Trim(value).empty()) return 1;
    size_t start = value.size();
    while (start > 0 && value[start - 1] >= '0' && value[start - 1] <= '9') --start;
    if (start == value.size()) return 1;
    int number = 0;
    auto [end, error] = std::from_chars(value.data() + start, value.data() + value.size(), number);
    if (error != std::errc()) return 1;
    return std::max(1, number);
}

void BonusPodium::RefreshVisual() {
    WorldSelectionMaterial* material = materialState.Get();
    if (!material) return;
    // Locked is tested first, so a tier that is locked never shows as selected.
    if (!IsUnlocked()) {
        material->ApplyLocked();
    } else if (IsSelected()) {
        material->ApplySelected();
    } else {
        material->ApplyAvailable();
    }
}

void BonusPodium::TrySelect(SceneObject* actor) {
    float now = static_cast<float>(Time::GameTime());
    if (now < nextSelectTime) return;
    lastActor = actor;
    // The cooldown starts before the outcome is known, so a refused try holds back the next one
    // too. With 0.5, a try at 10.0 drops an entry at 10.3 and lets one at 10.5 through.
    nextSelectTime = now + selectCooldown;
    BonusSpeedPointSystem* system = pointSystem.Get();
    bool ok = system && system->TrySelectTier(TierId());
    if (ok) {
        TutorialSignalSystem::Report(TutorialSignalSystem::GainTierSelected, actor);
        TutorialSignalSystem::Report(TutorialSignalSystem::GainTierSignal(TierId()), actor);
        TierPadSelected.Raise(TierId(), actor);
        onSelected.Invoke();
    } else {
        onLockedTried.Invoke();
    }
    // Redraws after a refusal as well, and does not depend on the system raising an event.
    RefreshVisual();
}

void BonusPodium::HandlePlayerEntered(Transform& player) {
    TrySelect(&player.Owner());
}

}  // namespace clackrun
