#pragma once
// The designer's rebirth ladder: milestones in rebirth order, each naming the
// speed level it needs, the ads that pay it instead, and the total rebirth
// multiplier held once it is done. Milestone i is the one performed when the
// rebirth count goes from i to i + 1. A data asset owned by the content library.
#include <string>
#include <vector>

#include "engine/scene/Asset.h"

namespace clackrun {

class RebirthMilestone {
public:
    static void Describe(Type<RebirthMilestone>& type);

    // Trimmed; "rebirth" when blank.
    std::string MilestoneId() const;
    int RequiredLevel() const { return std::max(1, requiredLevel); }
    // The total multiplier after this rebirth, not a step on the previous one.
    float Multiplier() const { return std::max(1.0f, multiplier); }
    int RequiredSkipAds() const { return std::max(0, requiredSkipAds); }
    void Configure(const std::string& id, int level, float totalMultiplier, int skipAds);

    std::string milestoneId = "rebirth_01";
    int requiredLevel = 15;
    float multiplier = 2;
    int requiredSkipAds = 1;  // rewarded ads that pay this rebirth without the level
};

class RebirthConfig final : public Asset {
public:
    static void Describe(Type<RebirthConfig>& type);

    const std::vector<RebirthMilestone>& Milestones() const { return milestones; }
    int MilestoneCount() const { return static_cast<int>(milestones.size()); }
    // Null past either end.
    const RebirthMilestone* GetMilestone(int index) const;
    const RebirthMilestone* GetNextMilestone(int rebirthCount) const;
    const RebirthMilestone* GetCurrentMilestone(int rebirthCount) const;
    bool IsMax(int rebirthCount) const;
    // 0 when there is no next milestone.
    int GetRequiredLevelForNextRebirth(int rebirthCount) const;
    int GetRequiredSkipAdsForNextRebirth(int rebirthCount) const;
    // The current milestone's multiplier, 1 before the first rebirth.
    float GetMultiplier(int rebirthCount) const;
    // The next milestone's; at the end of the ladder the current one's.
    float GetNextMultiplier(int rebirthCount) const;
    // The milestone's 1-based position (ids trimmed, ignoring case); -1 when none.
    int GetMilestoneCountById(const std::string& milestoneId) const;
    void AddMilestone(const std::string& id, int requiredLevel, float multiplier, int requiredSkipAds);
    // Replaces the list with the standard seven-step ladder.
    void UseDefaultMilestones();

    std::vector<RebirthMilestone> milestones;
};

// A snapshot of the rebirth state for screens.
class RebirthStatus {
public:
    RebirthStatus() = default;
    RebirthStatus(int rebirthCount, int currentLevel, int requiredLevel, float currentMultiplier, float nextMultiplier,
                  bool isMax);

    int RebirthCount() const { return rebirthCount_; }
    int CurrentLevel() const { return currentLevel_; }
    int RequiredLevel() const { return requiredLevel_; }
    float CurrentRebirthMultiplier() const { return currentMultiplier_; }
    float NextRebirthMultiplier() const { return nextMultiplier_; }
    bool CanRebirth() const { return canRebirth_; }
    bool IsMax() const { return isMax_; }
    float Progress01() const { return progress01_; }

private:
    int rebirthCount_ = 0;
    int currentLevel_ = 1;
    int requiredLevel_ = 0;
    float currentMultiplier_ = 1;
    float nextMultiplier_ = 1;
    bool canRebirth_ = false;
    bool isMax_ = false;
    float progress01_ = 1;
};

}  // namespace clackrun
