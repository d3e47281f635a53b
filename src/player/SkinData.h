#pragma once
// One character skin of the catalog: the model template the player (or a bot)
// wears, the animation profile that drives it, and how the shop and the gift
// offers treat it. Owned by the content library; it lives for the process.
#include <string>

#include "engine/scene/SceneObject.h"
#include "library/core/BaseData.h"

namespace clackrun {

class SkinData final : public BaseData {
public:
    static void Describe(Type<SkinData>& type);

    SceneObject* SkinPrefab() const { return skinPrefab.Get(); }
    const std::string& AnimationProfileId() const { return animationProfileId; }
    bool ShowInShop() const { return showInShop; }
    bool ShowInInterstitial() const { return showInInterstitial; }
    bool UnlockedByDefault() const { return unlockedByDefault || requiredAds <= 0; }
    int RequiredAds() const { return requiredAds > 0 ? requiredAds : 0; }
    // The authored icon, else the avatar, else a portrait of the skin's figure
    // drawn on first use (null when the prefab has no figure).
    Sprite* ShopIcon() const;
    // Name, or the ID when the name is blank.
    const std::string& DisplayName() const;

    Ref<SceneObject> skinPrefab;  // a template holding an Animator on its root or below
    std::string animationProfileId = "boy";
    bool showInShop = true;
    bool showInInterstitial = true;
    bool unlockedByDefault = false;
    int requiredAds = 1;  // rewarded ads to unlock in the shop
    Ref<Sprite> shopIcon;

    static constexpr int kPortraitSize = 192;  // pixels

private:
    mutable Ref<Sprite> portrait;  // drawn once; sprites live for the process
};

}  // namespace clackrun
