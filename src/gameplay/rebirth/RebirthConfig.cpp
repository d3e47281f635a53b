/*
 * Answers questions about a ladder of milestones from a rebirth count, which doubles as the index
 * of the next milestone; the current one sits at count - 1. The lookups go through GetMilestone,
 * whose null result marks the end of the ladder and is turned into neutral values such as 0 or 1.
 * RebirthStatus copies plain numbers and derives readiness and progress once, in its constructor.
 */
#include "gameplay/rebirth/RebirthConfig.h"

#include <algorithm>

#include "engine/core/Strings.h"

namespace clackrun {

namespace {
// Blank ids all become "rebirth", so several blank milestones share one id.
std::string NormalizedId(std::string_view id) {
    std::string trimmed(Strings::Trim(id));
    return trimmed.empty() ? "rebirth" : trimmed;
}
}  // namespace

void RebirthMilestone::Describe(Type<RebirthMilestone>& type) {
    type.Field("milestoneId", &RebirthMilestone::milestoneId)
        .Field("requiredLevel", &RebirthMilestone::requiredLevel)
        .Field("multiplier", &RebirthMilestone::multiplier)
        .Field("requiredSkipAds", &RebirthMilestone::requiredSkipAds);
}

std::string RebirthMilestone::MilestoneId() const {
    return NormalizedId(milestoneId);
}

// Limits values on writing: a blank id, level 0, multiplier 0.5 and -1 ads are stored as
// "rebirth", 1, 1 and 0. The getters apply the same limits again because the fields are public and
// can be filled without this method.
void RebirthMilestone::Configure(const std::string& id, int level, float totalMultiplier, int skipAds) {
    milestoneId = NormalizedId(id);
    requiredLevel = std::max(1, level);
    multiplier = std::max(1.0f, totalMultiplier);
    requiredSkipAds = std::max(0, skipAds);
}

void RebirthConfig::Describe(Type<RebirthConfig>& type) {
    type.Base<Asset>()
        .Field("milestones", &RebirthConfig::milestones)
        .Action("UseDefaultMilestones", &RebirthConfig::UseDefaultMilestones);
}

const RebirthMilestone* RebirthConfig::GetMilestone(int index) const {
    if (index < 0 || index >= MilestoneCount()) return nullptr;
    // Points into the vector, so adding or replacing milestones can leave the pointer dangling;
    // don't keep it across such a call.
    return &milestones[static_cast<size_t>(index)];
}

const RebirthMilestone* RebirthConfig::GetNextMilestone(int rebirthCount) const {
    return GetMilestone(std::max(0, rebirthCount));
}

const RebirthMilestone* RebirthConfig::GetCurrentMilestone(int rebirthCount) const {
    // The early return also keeps the subtraction below from overflowing on the lowest int. A
    // count of 0 becomes index -1, which GetMilestone answers with null.
    if (rebirthCount < 0) return nullptr;
    return GetMilestone(rebirthCount - 1);
}

// An empty ladder is at its maximum from count 0.
bool RebirthConfig::IsMax(int rebirthCount) const {
    return std::max(0, rebirthCount) >= MilestoneCount();
}

int RebirthConfig::GetRequiredLevelForNextRebirth(int rebirthCount) const {
    const RebirthMilestone* next = GetNextMilestone(rebirthCount);
    return next ? next->RequiredLevel() : 0;
}

int RebirthConfig::GetRequiredSkipAdsForNextRebirth(int rebirthCount) const {
    const RebirthMilestone* next = GetNextMilestone(rebirthCount);
    return next ? next->RequiredSkipAds() : 0;
}

float RebirthConfig::GetMultiplier(int rebirthCount) const {
    const RebirthMilestone* current = GetCurrentMilestone(rebirthCount);
    return current ? current->Multiplier() : 1.0f;
}

// On the default ladder a count of 2 gives 4, from the third milestone. A count of 7 has no next
// one and gives the seventh's 8. An empty ladder gives 1.
float RebirthConfig::GetNextMultiplier(int rebirthCount) const {
    if (const RebirthMilestone* next = GetNextMilestone(rebirthCount)) return next->Multiplier();
    if (const RebirthMilestone* current = GetCurrentMilestone(rebirthCount)) return current->Multiplier();
    return 1.0f;
}

// The result is the rebirth count held once that milestone is done, so "rebirth_03" gives 3 on the
// default ladder. With duplicate ids the first match wins. A blank argument is rejected up front,
// though a milestone with a blank id can be found as "rebirth".
int RebirthConfig::GetMilestoneCountById(const std::string& milestoneId) const {
    std::string_view id = Strings::Trim(milestoneId);
    if (id.empty()) return -1;
    for (size_t i = 0; i < milestones.size(); ++i) {
        if (Strings::EqualsIgnoreCase(milestones[i].MilestoneId(), id)) return static_cast<int>(i) + 1;
    }
    return -1;
}

void RebirthConfig::AddMilestone(const std::string& id, int requiredLevel, float multiplier, int requiredSkipAds) {
    RebirthMilestone milestone;
    milestone.Configure(id, requiredLevel, multiplier, requiredSkipAds);
    milestones.push_back(std::move(milestone));
}

void RebirthConfig::UseDefaultMilestones() {
    // Clearing first lets the action run repeatedly without stacking a second ladder.
    milestones.clear();
    AddMilestone("rebirth_01", 15, 2, 1);
    AddMilestone("rebirth_02", 25, 3, 1);
    AddMilestone("rebirth_03", 40, 4, 1);
    AddMilestone("rebirth_04", 60, 5, 1);
    AddMilestone("rebirth_05", 75, 6, 1);
    AddMilestone("rebirth_06", 100, 7, 1);
    AddMilestone("rebirth_07", 125, 8, 1);
}

// nextMultiplier_ is floored by currentMultiplier_, so a screen does not show a drop. This relies
// on currentMultiplier_ being declared first, since members initialize in declaration order.
RebirthStatus::RebirthStatus(int rebirthCount, int currentLevel, int requiredLevel, float currentMultiplier,
                             float nextMultiplier, bool isMax)
    : rebirthCount_(std::max(0, rebirthCount)),
      currentLevel_(std::max(1, currentLevel)),
      requiredLevel_(std::max(0, requiredLevel)),
      currentMultiplier_(std::max(1.0f, currentMultiplier)),
      nextMultiplier_(std::max(currentMultiplier_, nextMultiplier)),
      isMax_(isMax) {
    // At the top of the ladder the level no longer matters: progress is full and no rebirth is
    // offered.
    if (isMax) {
        canRebirth_ = false;
        progress01_ = 1;
        return;
    }
    canRebirth_ = currentLevel_ >= requiredLevel_;
    // Level 10 of 15 gives about 0.67 and level 20 is clamped to 1. The casts avoid integer
    // division, and a requirement of 0 counts as met instead of dividing by zero.
    progress01_ = requiredLevel_ <= 0
                      ? 1.0f
                      : std::clamp(static_cast<float>(currentLevel_) / static_cast<float>(requiredLevel_), 0.0f, 1.0f);
}

}  // namespace clackrun
