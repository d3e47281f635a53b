#include "player/SkinData.h"

#include "engine/core/Strings.h"

namespace clackrun {

void SkinData::Describe(Type<SkinData>& type) {
    type.Base<BaseData>()
        .Field("skinPrefab", &SkinData::skinPrefab)
        .Field("animationProfileId", &SkinData::animationProfileId)
        .Field("showInShop", &SkinData::showInShop)
        .Field("showInInterstitial", &SkinData::showInInterstitial)
        .Field("unlockedByDefault", &SkinData::unlockedByDefault)
        .Field("requiredAds", &SkinData::requiredAds)
        .Field("shopIcon", &SkinData::shopIcon);
}

const std::string& SkinData::DisplayName() const {
    return Strings::Trim(Name).empty() ? ID : Name;
}

}  // namespace clackrun
