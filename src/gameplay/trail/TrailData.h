#pragma once
// The trails a player can wear: each one a data asset with its price (Wins,
// rewarded ads), its speed-gain factor and its effect template, and the
// catalog that lists them. Catalog order matters: a new player wears the first
// owned trail. Owned by the content library. Lookups trim the id and ignore
// case.
#include <string>
#include <string_view>
#include <vector>

#include "app/numbers/BigNumber.h"
#include "library/core/BaseData.h"
#include "library/core/ListBaseData.h"

namespace clackrun {

class SceneObject;

class TrailData final : public BaseData {
public:
    static void Describe(Type<TrailData>& type);

    const std::string& ItemId() const { return ID; }
    // The name, or the id when the name is blank.
    std::string DisplayName() const;
    Sprite* Icon() const { return Avatar.Get(); }
    Sprite* CardFrame() const { return cardFrame.Get(); }
    float MultiplierBonus() const { return multiplierBonus < 0 ? 0.0f : multiplierBonus; }
    // The trimmed price text; "0" when blank.
    std::string WinsCostText() const;
    // 0 when the price text does not parse.
    BigNumber WinsCost() const;
    std::string FormattedWinsCostText() const { return WinsCost().ToString(); }
    int RequiredAds() const { return requiredAds < 0 ? 0 : requiredAds; }
    int PremiumCost() const { return RequiredAds(); }
    bool ShowInShop() const { return showInShop; }
    bool ShowInInterstitial() const { return showInInterstitial; }
    const SceneObject* VisualTemplate() const { return visualTemplate.Get(); }
    // A price that does not parse ("1.5K") would make the trail free.
    void Check(ValidationReport& report) const;

    float multiplierBonus = 1;   // speed-gain factor while worn
    std::string winsCost = "0";  // big-number text
    int requiredAds = 0;         // rewarded ads it costs
    bool showInShop = true;
    bool showInInterstitial = true;   // may be offered as a free gift
    Ref<Sprite> cardFrame;            // the shop card's artwork
    Ref<SceneObject> visualTemplate;  // its root carries a TrailVfxController
};

class TrailList final : public ListBaseData<TrailData> {
public:
    static void Describe(Type<TrailList>& type);

    int Count() const { return static_cast<int>(Datas.size()); }
    TrailData* GetFirstTrail() const { return Datas.empty() ? nullptr : Datas.front().Get(); }
    // Null for a blank id.
    TrailData* GetTrailById(std::string_view trailId) const;
    // Clears the list and fills it with the catalog's trails, in order.
    std::vector<TrailData*>& GetTrails(std::vector<TrailData*>& results) const;
    // Unique ids; the first trail free and every other one priced in Wins;
    // enough trails to fill a gift offer.
    void Check(ValidationReport& report) const;

    static constexpr int kMinimumGiftTrails = 6;
};

}  // namespace clackrun
