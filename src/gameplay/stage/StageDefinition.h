#pragma once
// One stage of a world, numbered from 0 along its course, and the world's
// ordered catalog of them. Data assets owned by the content library. Stage ids
// are trimmed and compared ignoring case.
#include <string>
#include <string_view>

#include "library/core/BaseData.h"
#include "library/core/ListBaseData.h"

namespace clackrun {

class StageDefinition final : public BaseData {
public:
    static void Describe(Type<StageDefinition>& type);

    // The trimmed ID, else the legacy id, else the asset's name.
    std::string StageId() const;
    std::string DisplayName() const;
    bool MatchesStageId(std::string_view candidate) const;
    void Check(ValidationReport& report) const;

    int stageIndex = 0;  // 0 is the lobby
    std::string legacyStageId;
    std::string legacyDisplayName;
};

class StageCatalog final : public ListBaseData<StageDefinition> {
public:
    static void Describe(Type<StageCatalog>& type);

    StageDefinition* GetFirstStage() const;
    StageDefinition* GetStageById(std::string_view stageId) const;
    // A negative index reads as 0.
    StageDefinition* GetStageByIndex(int stageIndex) const;
    int Count() const { return static_cast<int>(Datas.size()); }
};

}  // namespace clackrun
