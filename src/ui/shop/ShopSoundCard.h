#pragma once
// One keyboard sound in the sound shop: its picture and name, a marker on the
// equipped sound, a lock on a sound not owned and a marker while it previews.
// Made by the shop from its hidden template at each rebuild and destroyed at
// the next; parts left unset are found by name below the card.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/shop/ShopCardLock.h"

namespace clackrun {

class SoundData;

class ShopSoundCard final : public Component, public ShopCardLock {
public:
    static void Describe(Type<ShopSoundCard>& type);

    void Bind(SoundData* sound, bool owned, bool equipped, bool previewing);
    void SetPreview(bool previewing);
    void PreviewUnlockFeedback();
    void ResolveReferences();

    const std::string& SoundId() const { return soundId; }
    SoundData* BoundSound() const { return boundSound.Get(); }

    Event<ShopSoundCard&> Clicked;

    Ref<Button> cardButton;
    Ref<Image> iconImage;
    Ref<SceneObject> equipRoot;
    Ref<SceneObject> playRoot;
    Ref<Text> titleText;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleButtonClicked();

    std::string soundId;
    Ref<SoundData> boundSound;
    bool hasBoundOnce = false;
    bool lastOwned = false;
};

}  // namespace clackrun
