#pragma once
// One skin in the skin shop: its portrait, a marker on the selected card, a
// frame that changes on the worn skin, a lock and an ad icon while ads are
// still needed. Made by the shop from its hidden template at each rebuild and
// destroyed at the next; parts left unset are found by name below the card.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "ui/shop/ShopCardLock.h"

namespace clackrun {

class SkinData;

class ShopSkinCard final : public Component, public ShopCardLock {
public:
    static void Describe(Type<ShopSkinCard>& type);

    void Bind(SkinData* skin, bool owned, bool selected, bool equipped, int adsProgress, int requiredAds);
    void PreviewUnlockFeedback();
    void ResolveReferences();

    const std::string& SkinId() const { return skinId; }
    SkinData* BoundSkin() const { return boundSkin.Get(); }

    Event<ShopSkinCard&> Clicked;

    Ref<Button> cardButton;
    Ref<Image> skinImage;
    Ref<SceneObject> selectedRoot;
    Ref<Image> equippedFrameImage;  // the card's own background
    Ref<SceneObject> adsIconRoot;
    Ref<Sprite> normalFrameSprite;  // none: the frame's sprite as first seen
    Ref<Sprite> equippedFrameSprite;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleButtonClicked();

    std::string skinId;
    Ref<SkinData> boundSkin;
    bool hasBoundOnce = false;
    bool lastOwned = false;
    bool normalFrameCached = false;
    Ref<Sprite> cachedNormalFrameSprite;
};

}  // namespace clackrun
