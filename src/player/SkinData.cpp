/*
 * Describes a skin's authored fields to the type system and works out what the shop shows for it:
 * an icon and a name. Both fall back step by step when the authored value is missing.
 */
#include "player/SkinData.h"

#include "engine/animation/FigureBuilder.h"
#include "engine/animation/FigurePortrait.h"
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

// Only a drawn portrait is cached; an authored icon or avatar is looked up again on each call and
// wins over it.
Sprite* SkinData::ShopIcon() const {
    if (shopIcon) return shopIcon.Get();
    if (Avatar) return Avatar.Get();
    if (portrait) return portrait.Get();
    SceneObject* prefab = skinPrefab.Get();
    FigureModel* model = prefab ? prefab->GetComponentInChildren<FigureModel>(true) : nullptr;
    FigureDescription* figure = model ? model->figure.Get() : nullptr;
    // Nothing is cached here, so a later call searches the prefab again.
    if (!figure) return nullptr;
    std::vector<uint8_t> rgba = FigurePortrait::Draw(*figure, {.size = kPortraitSize});
    portrait = Sprite::FromPixels("skin_portrait_" + ID, {kPortraitSize, kPortraitSize}, rgba.data());
    return portrait.Get();
}

const std::string& SkinData::DisplayName() const {
    // Trimming only tests for blankness: " Bob " comes back with its spaces.
    return Strings::Trim(Name).empty() ? ID : Name;
}

}  // namespace clackrun
