/*
 * Resolves a stage's id and display name through a chain of fallbacks and looks stages up in a
 * catalog. Lookup by id goes through MatchesStageId and so through the same chain, which means a
 * stage without its own ID can be found by its legacy id or asset name. Searches run in list
 * order, skip null entries and return the first match, or null.
 */
#include "StageDefinition.h"

#include "engine/core/Strings.h"

namespace clackrun {

namespace {
// Blank means empty after trimming: a blank first text and a second of " S1 " give "S1". The
// fallback is returned untrimmed.
std::string FirstNonBlank(std::string_view a, std::string_view b, const std::string& fallback) {
    if (std::string_view t = Strings::Trim(a); !t.empty()) return std::string(t);
    if (std::string_view t = Strings::Trim(b); !t.empty()) return std::string(t);
    return fallback;
}
}  // namespace

void StageDefinition::Describe(Type<StageDefinition>& type) {
    type.Base<BaseData>()
        .Field("stageIndex", &StageDefinition::stageIndex)
        .Field("legacyStageId", &StageDefinition::legacyStageId)
        .Field("legacyDisplayName", &StageDefinition::legacyDisplayName);
    type.Validate(&StageDefinition::Check);
}

void StageDefinition::Check(ValidationReport& report) const {
    // A stage with a negative index could not be found by GetStageByIndex, which raises its
    // argument to 0 first.
    if (stageIndex < 0) report.Error("stageIndex must be 0 or more");
}

std::string StageDefinition::StageId() const {
    return FirstNonBlank(ID, legacyStageId, Asset::Name());
}
std::string StageDefinition::DisplayName() const {
    return FirstNonBlank(BaseData::Name, legacyDisplayName, Asset::Name());
}

bool StageDefinition::MatchesStageId(std::string_view candidate) const {
    std::string_view wanted = Strings::Trim(candidate);
    return !wanted.empty() && Strings::EqualsIgnoreCase(StageId(), wanted);
}

void StageCatalog::Describe(Type<StageCatalog>& type) {
    type.Base<ListBaseData<StageDefinition>>();
}

StageDefinition* StageCatalog::GetFirstStage() const {
    return Datas.empty() ? nullptr : Datas.front().Get();
}

StageDefinition* StageCatalog::GetStageById(std::string_view stageId) const {
    if (Strings::Trim(stageId).empty()) return nullptr;
    for (const Ref<StageDefinition>& item : Datas) {
        if (StageDefinition* stage = item.Get(); stage && stage->MatchesStageId(stageId)) return stage;
    }
    return nullptr;
}

StageDefinition* StageCatalog::GetStageByIndex(int stageIndex) const {
    int wanted = std::max(0, stageIndex);
    for (const Ref<StageDefinition>& item : Datas) {
        if (StageDefinition* stage = item.Get(); stage && stage->stageIndex == wanted) return stage;
    }
    return nullptr;
}

}  // namespace clackrun
