#pragma once
// The table of Wins bonus tiers: the Wins each tier needs and the base points
// of one gain in it. A data asset owned by the content library; tiers keep the
// designer's order. Tier ids are trimmed and compared ignoring case.
#include <string>
#include <string_view>
#include <vector>

#include "app/numbers/BigNumber.h"
#include "engine/scene/Asset.h"

namespace clackrun {

struct WinsSpeedBonusEntry {
    static void Describe(Type<WinsSpeedBonusEntry>& type);

    std::string Id() const;            // "tier_01" when blank
    std::string DisplayName() const;   // Id when blank
    BigNumber RequiredWins() const;    // unparsable text needs nothing
    BigNumber BaseSpeedPoint() const;  // unparsable text gives one

    std::string id = "tier_01";
    std::string displayName = "+1/gain";
    std::string requiredWins = "0";    // big-number text
    std::string baseSpeedPoint = "1";  // big-number text
};

class BonusSpeedPointConfig final : public Asset {
public:
    static void Describe(Type<BonusSpeedPointConfig>& type);

    const std::vector<WinsSpeedBonusEntry>& Entries() const { return entries; }
    int Count() const { return static_cast<int>(entries.size()); }
    // Null for a blank id or none.
    const WinsSpeedBonusEntry* GetEntry(std::string_view id) const;
    // The unlocked tier with the highest requirement; the earliest among equals.
    const WinsSpeedBonusEntry* GetBestUnlocked(const BigNumber& wins) const;
    bool IsUnlocked(std::string_view id, const BigNumber& wins) const;

    std::vector<WinsSpeedBonusEntry> entries;
};

}  // namespace clackrun
