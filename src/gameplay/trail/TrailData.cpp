/*
 * Describes trails and their catalog to the asset system, checks them for mistakes and answers
 * lookups. Prices are kept as text and turned into big numbers when asked for, with WinsCostText
 * as the shared first step for both the check and the parse. TrailData::Check looks at one trail
 * alone, while TrailList::Check applies the rules that depend on order and on the other trails.
 */
#include "TrailData.h"

#include "app/numbers/BigNumberUtility.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/trail/TrailVfxController.h"

namespace clackrun {

void TrailData::Describe(Type<TrailData>& type) {
    type.Base<BaseData>()
        .Field("multiplierBonus", &TrailData::multiplierBonus)
        .Field("winsCost", &TrailData::winsCost)
        .Field("requiredAds", &TrailData::requiredAds)
        .Field("showInShop", &TrailData::showInShop)
        .Field("showInInterstitial", &TrailData::showInInterstitial)
        .Field("cardFrame", &TrailData::cardFrame)
        .Field("visualTemplate", &TrailData::visualTemplate)
        .Validate(&TrailData::Check);
}

void TrailData::Check(ValidationReport& report) const {
    if (Strings::Trim(ID).empty()) report.Error("a trail needs an ID");
    BigNumber parsed;
    // A blank price passes, because WinsCostText has already turned it into "0".
    if (!BigNumberUtility::TryParse(WinsCostText(), parsed)) {
        report.Error("winsCost '" + winsCost + "' is not an amount: write digits or mantissa|exponent");
    }
    if (!visualTemplate) {
        report.Error("visualTemplate is missing");
    } else if (!visualTemplate->GetComponent<TrailVfxController>()) {
        report.Error("visualTemplate's root has no TrailVfxController");
    }
}

std::string TrailData::DisplayName() const {
    // Trimming is just for the test; a name with text in it is returned with its spaces.
    return Strings::Trim(Name).empty() ? ID : Name;
}

std::string TrailData::WinsCostText() const {
    std::string_view text = Strings::Trim(winsCost);
    return text.empty() ? std::string("0") : std::string(text);
}

BigNumber TrailData::WinsCost() const {
    return BigNumberUtility::ParseOrDefault(WinsCostText());
}

void TrailList::Describe(Type<TrailList>& type) {
    type.Base<ListBaseData<TrailData>>().Validate(&TrailList::Check);
}

void TrailList::Check(ValidationReport& report) const {
    int gifts = 0;
    for (size_t i = 0; i < Datas.size(); ++i) {
        TrailData* trail = Datas[i].Get();
        if (!trail) {
            report.Error("entry " + std::to_string(i) + " is missing");
            continue;
        }
        // Compared with earlier entries, so a pair is reported once: "Fire" and " fire " clash.
        // Three equal ids give three errors, one for the second and two for the third.
        for (size_t j = 0; j < i; ++j) {
            if (Datas[j] && Strings::EqualsIgnoreCase(Strings::Trim(Datas[j]->ID), Strings::Trim(trail->ID))) {
                report.Error("trail id '" + trail->ID + "' is listed twice");
            }
        }
        // Free means neither Wins nor ads. A first trail at 0 Wins and 1 ad is reported.
        bool free = trail->WinsCost() <= BigNumber::Zero() && trail->requiredAds <= 0;
        if (i == 0 && !free) report.Error("the first trail '" + trail->ID + "' must be free");
        // Ads do not stand in for Wins here: a later trail at 0 Wins and 3 ads is an error. So is
        // one whose price does not parse, since it reads as 0.
        if (i > 0 && trail->WinsCost() <= BigNumber::Zero()) {
            report.Error("trail '" + trail->ID + "' must cost Wins");
        }
        if (trail->showInInterstitial) ++gifts;
    }
    // Missing entries were skipped and do not count; with 5 flagged trails the list fails.
    if (gifts < kMinimumGiftTrails) {
        report.Error("only " + std::to_string(gifts) + " trails are flagged for gifts; at least " +
                     std::to_string(kMinimumGiftTrails) + " are needed");
    }
}

TrailData* TrailList::GetTrailById(std::string_view trailId) const {
    std::string_view wanted = Strings::Trim(trailId);
    if (wanted.empty()) return nullptr;
    for (const Ref<TrailData>& item : Datas) {
        if (TrailData* trail = item.Get(); trail && Strings::EqualsIgnoreCase(trail->ID, wanted)) return trail;
    }
    return nullptr;
}

std::vector<TrailData*>& TrailList::GetTrails(std::vector<TrailData*>& results) const {
    results.clear();
    for (const Ref<TrailData>& item : Datas) {
        // Missing entries are left out, so a position in results can differ from the one in the
        // catalog.
        if (TrailData* trail = item.Get()) results.push_back(trail);
    }
    return results;
}

}  // namespace clackrun
