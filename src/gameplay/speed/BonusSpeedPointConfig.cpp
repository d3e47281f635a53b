/*
 * Turns the text fields of the bonus tiers into ids and big numbers and answers lookups over them.
 * The numbers are parsed on each call, so an edited field takes effect at the next question.
 * Lookups return pointers into the entries vector, which stay valid only while that vector is not
 * resized or reassigned.
 */
#include "BonusSpeedPointConfig.h"

#include "app/numbers/BigNumberUtility.h"
#include "engine/core/Strings.h"

namespace clackrun {

void WinsSpeedBonusEntry::Describe(Type<WinsSpeedBonusEntry>& type) {
    type.Field("id", &WinsSpeedBonusEntry::id)
        .Field("displayName", &WinsSpeedBonusEntry::displayName)
        .Field("requiredWins", &WinsSpeedBonusEntry::requiredWins)
        .Field("baseSpeedPoint", &WinsSpeedBonusEntry::baseSpeedPoint);
}

std::string WinsSpeedBonusEntry::Id() const {
    std::string_view trimmed = Strings::Trim(id);
    return trimmed.empty() ? "tier_01" : std::string(trimmed);
}

std::string WinsSpeedBonusEntry::DisplayName() const {
    std::string_view trimmed = Strings::Trim(displayName);
    return trimmed.empty() ? Id() : std::string(trimmed);
}

BigNumber WinsSpeedBonusEntry::RequiredWins() const {
    return BigNumberUtility::ParseOrDefault(requiredWins, 0);
}
BigNumber WinsSpeedBonusEntry::BaseSpeedPoint() const {
    return BigNumberUtility::ParseOrDefault(baseSpeedPoint, 1);
}

void BonusSpeedPointConfig::Describe(Type<BonusSpeedPointConfig>& type) {
    type.Base<Asset>().Field("entries", &BonusSpeedPointConfig::entries);
}

// Compares against Id() rather than the raw field, so an entry with a blank id is found under
// "tier_01".
const WinsSpeedBonusEntry* BonusSpeedPointConfig::GetEntry(std::string_view id) const {
    std::string_view wanted = Strings::Trim(id);
    if (wanted.empty()) return nullptr;
    for (const WinsSpeedBonusEntry& entry : entries) {
        if (Strings::EqualsIgnoreCase(entry.Id(), wanted)) return &entry;
    }
    return nullptr;
}

// With requirements 0, 100 and 500 and a balance of 250, the 500 tier is skipped and the 100 tier
// wins. Null when the balance reaches no tier.
const WinsSpeedBonusEntry* BonusSpeedPointConfig::GetBestUnlocked(const BigNumber& wins) const {
    const WinsSpeedBonusEntry* best = nullptr;
    for (const WinsSpeedBonusEntry& entry : entries) {
        BigNumber required = entry.RequiredWins();
        if (!(wins >= required)) continue;
        if (!best || required > best->RequiredWins()) best = &entry;
    }
    return best;
}

bool BonusSpeedPointConfig::IsUnlocked(std::string_view id, const BigNumber& wins) const {
    const WinsSpeedBonusEntry* entry = GetEntry(id);
    return entry && wins >= entry->RequiredWins();
}

}  // namespace clackrun
