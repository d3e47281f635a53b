#pragma once
// One trail on the trail shop: its name, speed boost, Wins price and the ad
// credits it needs, with three buttons. Owned: "Equip" (or "Equipped", not
// tappable). Not owned: buy with Wins and wear it, or watch one rewarded ad
// toward its ad price. The card asks the trail service for everything on each
// refresh and keeps nothing but its trail and whether its ad is under way.
//
// A copy of the screen's hidden template, destroyed when the screen rebuilds
// its list. An ad that ends after its card is gone still unlocks and equips
// the trail it paid for.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Button;
class Font;
class Image;
class SceneObject;
class Sprite;
class Text;
class TrailData;
class TrailSystem;

class TrailCard final : public Component {
public:
    static void Describe(Type<TrailCard>& type);

    enum class ActionType { None = 0, Equip = 1, BuyWithWins = 2, WatchAd = 3, BuyWithAds = 4 };

    class ActionResult {
    public:
        ActionResult(ActionType type, bool success, bool shouldRefresh, TrailData* item)
            : type_(type), success_(success), shouldRefresh_(shouldRefresh), item_(item) {}
        ActionType Type() const { return type_; }
        bool Success() const { return success_; }
        bool ShouldRefresh() const { return shouldRefresh_; }
        TrailData* Item() const { return item_; }

    private:
        ActionType type_;
        bool success_;
        bool shouldRefresh_;
        TrailData* item_;
    };

    void OnEnable() override;
    void OnDisable() override;

    // Shows the trail with its states read from the trail service.
    void Bind(TrailData* item, TrailSystem* trail, const std::string& adLocation);
    // Null keeps the bound trail.
    void Refresh(TrailData* item);
    // Shows the trail with states the caller gives.
    void Bind(TrailData* item, bool owned, bool equipped, bool canAffordWins);
    void Bind(TrailData* item, bool owned, bool equipped, bool canAffordWins, bool canShowAdsButton,
              const std::string& adsProgressText);
    void Bind(TrailData* item, bool owned, bool equipped, bool canAffordWins, bool canShowAdsButton, bool adsReady,
              const std::string& adsText);
    void UseTrailCardDefaults();
    // Names the main button's two looks to content: "trail_equip_ready" (green)
    // and "trail_equipped" (gold), made on first use.
    static void RegisterSprites();

    TrailData* BoundItem() const { return boundItem.Get(); }
    bool IsBusy() const { return isBusy; }
    // The trail's own ad price, else max(1, defaultRequiredAds).
    int GetRequiredAds() const;
    std::string GetWinsCostText() const;
    const std::string& RewardedAdLocation() const { return rewardedAdLocation; }

    // The taps, as the buttons call them.
    void HandleMainButtonClicked();
    void HandleWinsButtonClicked();
    void HandleAdsButtonClicked();

    Event<TrailCard&> MainButtonClicked;
    Event<TrailCard&> WinsButtonClicked;
    Event<TrailCard&> AdsButtonClicked;
    Event<TrailCard&, const ActionResult&> ActionCompleted;

    Ref<Text> nameText;
    Ref<Text> multiplierText;
    Ref<Text> winsCostText;
    Ref<Text> adsCostText;
    Ref<Text> mainButtonText;
    Ref<Image> cardFrameImage;
    Ref<Image> iconImage;  // the trail's icon
    Ref<SceneObject> winsIconRoot;
    Ref<SceneObject> adsIconRoot;
    Ref<Button> mainButton;
    Ref<Button> winsButton;
    Ref<Button> adsButton;
    Ref<Image> mainButtonImage;
    Ref<Image> winsButtonImage;

    Ref<Sprite> mainButtonReadySprite;
    Ref<Sprite> mainButtonEquippedSprite;
    Ref<Font> mainButtonReadyTextFont;
    Ref<Font> mainButtonEquippedTextFont;
    float mainButtonReadyTextSize = 0;  // 0 keeps the label's size
    float mainButtonEquippedTextSize = 0;
    bool changeMainButtonSprites = true;
    Ref<Sprite> winsButtonReadySprite;   // the player can pay
    Ref<Sprite> winsButtonLockedSprite;  // not enough Wins
    Ref<Font> winsButtonReadyTextFont;
    Ref<Font> winsButtonLockedTextFont;
    float winsButtonReadyTextSize = 0;
    float winsButtonLockedTextSize = 0;
    bool changeWinsButtonSprites = true;

    std::string multiplierFormat = "x{0} Speed Boost";
    std::string equipText = "Equip";
    std::string equippedText = "Equipped";
    std::string freeText = "Free";
    std::string adsButtonProgressFormat = "{0}/{1}";  // credits in the pool, credits the trail needs
    bool compactWinsCostText = true;
    int compactWinsDecimals = 1;
    bool compactAdsProgressText = false;
    int compactAdsDecimals = 0;
    std::string rewardedAdLocation = "get_trail_shop_lv1";
    int defaultRequiredAds = 1;  // the ad price of a trail whose own is 0; at least 1
    bool debugLog = false;

private:
    void Apply(bool owned, bool equipped, bool canAffordWins, bool canShowAdsButton, bool adsReady,
               const std::string& adsText);
    void WatchOneProgressAd(int requiredAds);
    void Complete(ActionType type, bool success, bool shouldRefresh);
    std::string FormatInteger(int value) const;

    Ref<TrailData> boundItem;
    Ref<TrailSystem> trailSystem;
    bool isBusy = false;
};

}  // namespace clackrun
