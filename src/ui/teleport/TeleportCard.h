#pragma once
// One stage on the teleport screen: its name, the Wins price of a jump and,
// when the stage also sells for ads, the ad button with the pool's progress.
// The card only reports taps; the screen pays and jumps. A copy of the
// screen's hidden template, destroyed when the screen rebuilds its list.
#include <string>

#include "app/numbers/BigNumber.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Button;
class Font;
class Image;
class SceneObject;
class Sprite;
class StageDefinition;
class TeleportPoint;
class Text;
class WinsSystem;

class TeleportCard final : public Component {
public:
    static void Describe(Type<TeleportCard>& type);

    void OnEnable() override;
    void OnDisable() override;

    void Bind(TeleportPoint* point, const std::string& label, const std::string& winsCost, int adsRequired,
              const std::string& adLocation, WinsSystem* winsSystem, bool canInteract, bool shouldCloseAfterTeleport);
    void Refresh(WinsSystem* winsSystem);
    void UseTeleportButtonDefaults();
    // Names the card's two Wins button looks to content: "teleport_wins_ready"
    // (gold) and "teleport_wins_locked" (grey), made on first use.
    static void RegisterSprites();

    TeleportPoint* GetTeleportPoint() const { return teleportPoint.Get(); }
    StageDefinition* Stage() const;
    // 0 when the text does not parse.
    BigNumber WinsCost() const;
    int RequiredAds() const { return requiredAds < 0 ? 0 : requiredAds; }
    const std::string& RewardedAdLocation() const { return rewardedAdLocation; }
    bool CloseAfterTeleport() const { return closeAfterTeleport; }
    bool IsInteractable() const { return interactable; }

    Event<TeleportCard&> WinsClicked;
    Event<TeleportCard&> AdsClicked;

    Ref<Button> winsButton;
    Ref<Button> adsButton;
    Ref<Text> titleText;
    Ref<Text> costText;
    Ref<Text> adsText;
    Ref<SceneObject> lockedRoot;  // shown when the card has no destination
    Ref<SceneObject> winsIconRoot;
    Ref<SceneObject> adsIconRoot;
    Ref<Image> winsButtonImage;

    Ref<Sprite> winsButtonReadySprite;   // enough Wins, or free
    Ref<Sprite> winsButtonLockedSprite;  // not enough Wins
    Ref<Font> winsReadyTextFont;
    Ref<Font> winsLockedTextFont;
    float winsReadyTextSize = 0;  // 0 keeps the label's size
    float winsLockedTextSize = 0;
    bool changeWinsButtonSprite = true;

    Ref<TeleportPoint> teleportPoint;
    bool interactable = true;
    bool closeAfterTeleport = true;
    std::string winsCostLabel = "Wins";
    std::string winsCostAmount = "0";  // big-number text
    int requiredAds = 1;
    std::string rewardedAdLocation = "unlock_teleport_lv1";
    std::string freeText = "Free";
    std::string adsProgressFormat = "{0}/{1}";  // credits in the pool, credits the jump needs
    bool compactWinsCostText = true;
    int compactWinsDecimals = 1;
    bool compactAdsProgressText = false;
    int compactAdsDecimals = 0;

private:
    void HandleWins();
    void HandleAds();
    std::string Figure(int value) const;
};

}  // namespace clackrun
