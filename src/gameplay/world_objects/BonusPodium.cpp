#include "BonusPodium.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "gameplay/speed/BonusSpeedPointSystem.h"

namespace clackrun {

void BonusPodium::Describe(Type<BonusPodium>& type) {
    type.Base<Component>().Field("tierId", &BonusPodium::tierId);
}

std::string BonusPodium::TierId() const {
    std::string_view trimmed = Strings::Trim(tierId);
    return trimmed.empty() ? "tier_01" : std::string(trimmed);
}

bool BonusPodium::IsUnlocked() const {
    return pointSystem && pointSystem->IsUnlocked(TierId());
}

bool BonusPodium::IsSelected() const {
    return pointSystem && Strings::EqualsIgnoreCase(pointSystem->EffectiveTierId(), TierId());
}

void BonusPodium::Initialize(BonusSpeedPointSystem* system) {
    if (!system) {
        Log::Error("[BonusPodium] BonusSpeedPointSystem is required.");
        return;
    }
    pointSystem = system;
    RefreshView();
}

void BonusPodium::Shutdown(BonusSpeedPointSystem* system) {
    if (system && pointSystem.Get() == system) pointSystem.Reset();
}

void BonusPodium::RefreshView() {
    ViewRefreshed.Raise();
}

}  // namespace clackrun
