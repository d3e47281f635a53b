/*
 * Shows one teleport destination with its Wins price and rewarded-ad progress, and passes taps on
 * its two buttons to listeners. Bind stores and normalizes what the caller gives, then Refresh
 * derives the look from those values, the Wins service and the shared ad watch count. The card
 * neither spends Wins nor starts an ad or a teleport: WinsClicked and AdsClicked hand that to
 * whoever listens. Refresh must be called again when the balance or the watch count changes,
 * because the card follows neither.
 */
#include "TeleportCard.h"

#include <algorithm>

#include "app/numbers/BigNumberUtility.h"
#include "app/numbers/NumberFormatter.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/stage/StageDefinition.h"
#include "gameplay/teleport/TeleportPoint.h"

namespace clackrun {

// Adds a lookup that draws the two button sprites when content first asks for them by name. Other
// names get null. The static flag keeps repeated calls from adding the lookup twice.
void TeleportCard::RegisterSprites() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Content::AddNamedObjects([](std::string_view name) -> Object* {
        if (name != "teleport_wins_ready" && name != "teleport_wins_locked") return nullptr;
        // A sprite made by an earlier request is reused, so each name is drawn once while that
        // sprite exists.
        if (Sprite* made = Sprite::Find(name)) return made;
        const glm::vec4 ink(0.11f, 0.106f, 0.227f, 1);  // the screens' dark outline
        bool ready = name == "teleport_wins_ready";
        // Gold when the player can pay, grey when not.
        glm::vec4 fill = ready ? glm::vec4(1.0f, 0.784f, 0.239f, 1) : glm::vec4(0.62f, 0.62f, 0.7f, 1);
        return &Sprite::RoundedRect(std::string(name), {64, 64}, 18, 0, fill, ink);
    });
}

void TeleportCard::Describe(Type<TeleportCard>& type) {
    using C = TeleportCard;
    type.Base<Component>()
        .Field("winsButton", &C::winsButton)
        .Field("adsButton", &C::adsButton)
        .Field("titleText", &C::titleText)
        .Field("costText", &C::costText)
        .Field("adsText", &C::adsText)
        .Field("lockedRoot", &C::lockedRoot)
        .Field("winsIconRoot", &C::winsIconRoot)
        .Field("adsIconRoot", &C::adsIconRoot)
        .Field("winsButtonImage", &C::winsButtonImage)
        .Field("winsButtonReadySprite", &C::winsButtonReadySprite)
        .Field("winsButtonLockedSprite", &C::winsButtonLockedSprite)
        .Field("winsReadyTextFont", &C::winsReadyTextFont)
        .Field("winsLockedTextFont", &C::winsLockedTextFont)
        .Field("winsReadyTextSize", &C::winsReadyTextSize)
        .Field("winsLockedTextSize", &C::winsLockedTextSize)
        .Field("changeWinsButtonSprite", &C::changeWinsButtonSprite)
        .Field("teleportPoint", &C::teleportPoint)
        .Field("interactable", &C::interactable)
        .Field("closeAfterTeleport", &C::closeAfterTeleport)
        .Field("winsCostLabel", &C::winsCostLabel)
        .Field("winsCostAmount", &C::winsCostAmount)
        .Field("requiredAds", &C::requiredAds)
        .Field("rewardedAdLocation", &C::rewardedAdLocation)
        .Field("freeText", &C::freeText)
        .Field("adsProgressFormat", &C::adsProgressFormat)
        .Field("compactWinsCostText", &C::compactWinsCostText)
        .Field("compactWinsDecimals", &C::compactWinsDecimals)
        .Field("compactAdsProgressText", &C::compactAdsProgressText)
        .Field("compactAdsDecimals", &C::compactAdsDecimals)
        .Action("Use Teleport Button Defaults", &C::UseTeleportButtonDefaults);
}

void TeleportCard::OnEnable() {
    if (winsButton) {
        // Clears this card's own listeners first, so enabling it again cannot make one tap raise
        // the event twice.
        winsButton->onClick.RemoveAllListeners(*this);
        winsButton->onClick.AddListener(*this, [this] { HandleWins(); });
    }
    if (adsButton) {
        adsButton->onClick.RemoveAllListeners(*this);
        adsButton->onClick.AddListener(*this, [this] { HandleAds(); });
    }
}

void TeleportCard::OnDisable() {
    if (winsButton) winsButton->onClick.RemoveAllListeners(*this);
    if (adsButton) adsButton->onClick.RemoveAllListeners(*this);
}

void TeleportCard::HandleWins() {
    WinsClicked(*this);
}

void TeleportCard::HandleAds() {
    AdsClicked(*this);
}

StageDefinition* TeleportCard::Stage() const {
    return teleportPoint ? teleportPoint->Stage() : nullptr;
}

// Text that does not parse counts as zero, and Refresh shows a zero cost as free.
BigNumber TeleportCard::WinsCost() const {
    BigNumber cost;
    if (!BigNumberUtility::TryParse(winsCostAmount, cost)) return BigNumber::Zero();
    return cost;
}

// Changes settings only; the labels follow at the next Refresh. The price, ad count and
// destination are kept.
void TeleportCard::UseTeleportButtonDefaults() {
    winsCostLabel = "Wins";
    freeText = "Free";
    adsProgressFormat = "{0}/{1}";
    compactAdsProgressText = false;
    compactWinsCostText = true;
    compactWinsDecimals = 1;
    compactAdsDecimals = 0;
    changeWinsButtonSprite = true;
}

// The fields are set before the title and Refresh, which read them back through Stage and
// WinsCost.
void TeleportCard::Bind(TeleportPoint* point, const std::string& label, const std::string& winsCost, int adsRequired,
                        const std::string& adLocation, WinsSystem* winsSystem, bool canInteract,
                        bool shouldCloseAfterTeleport) {
    teleportPoint = point;
    interactable = canInteract;
    closeAfterTeleport = shouldCloseAfterTeleport;
    std::string cost(Strings::Trim(winsCost));
    // " 1500 " is stored as "1500", and a blank price becomes "0", which is free.
    winsCostAmount = cost.empty() ? "0" : cost;
    // A negative count becomes 0, which hides the ads button and empties its text.
    requiredAds = std::max(0, adsRequired);
    // A blank location keeps the one already set.
    if (!Strings::Trim(adLocation).empty()) rewardedAdLocation = adLocation;
    if (titleText) {
        std::string title = label;
        // A blank label falls back to the stage's display name, then to the plain word "Stage"
        // when the point is missing or has no stage.
        if (Strings::Trim(title).empty()) title = Stage() ? Stage()->DisplayName() : "Stage";
        titleText->SetText(title);
    }
    Refresh(winsSystem);
}

// Negative counts show as 0. The value is shortened only when compactAdsProgressText is on.
std::string TeleportCard::Figure(int value) const {
    int n = std::max(0, value);
    return compactAdsProgressText ? NumberFormatter::Short(static_cast<double>(n), compactAdsDecimals)
                                  : std::to_string(n);
}

// Works out the states first and then applies them to whichever widgets are assigned; a missing
// widget is skipped. Calling it repeatedly is fine, as it derives the states afresh.
void TeleportCard::Refresh(WinsSystem* winsSystem) {
    BigNumber cost = WinsCost();
    bool free = cost <= BigNumber::Zero();
    // Without a Wins service only a free destination counts as affordable.
    bool canAfford = free || (winsSystem && winsSystem->CanSpend(cost));
    bool hasDestination = teleportPoint && teleportPoint->Stage();
    int watched = AdsSystem::WatchCount();
    bool showAds = hasDestination && requiredAds >= 1;
    // With 3 ads required and 2 watched, the button shows "2/3" with its ad icon. At 3 watched the
    // text is "3/3" and the icon goes away, while the button stays tappable.
    bool adsReady = showAds && watched >= requiredAds;

    if (costText) {
        if (free) {
            costText->SetText(freeText);
        } else {
            std::string price =
                compactWinsCostText ? NumberFormatter::Short(cost, compactWinsDecimals) : cost.ToString();
            costText->SetText(price + " " + winsCostLabel);
        }
        Ref<Font> font = canAfford ? winsReadyTextFont : winsLockedTextFont;
        float size = canAfford ? winsReadyTextSize : winsLockedTextSize;
        // An unset font or a size of 0 leaves what the label has now.
        if (font) costText->font = font;
        if (size > 0) costText->fontSize = size;
    }
    if (adsText) {
        adsText->SetText(requiredAds <= 0 ? std::string()
                                          : Format::Composite(adsProgressFormat, Figure(watched), Figure(requiredAds)));
    }
    if (adsIconRoot) adsIconRoot->SetActive(showAds && !adsReady);
    // Depends on the destination, not on the balance, so a tap by a player who cannot pay still
    // raises WinsClicked and the listener must check the price.
    if (winsButton) winsButton->SetInteractable(hasDestination);
    if (adsButton) {
        adsButton->Owner().SetActive(showAds);
        adsButton->SetInteractable(showAds);
    }
    // The locked overlay marks a card without a destination. Too few Wins changes the price style
    // and button sprite instead.
    if (lockedRoot) lockedRoot->SetActive(!hasDestination);
    if (winsIconRoot) winsIconRoot->SetActive(!free);
    if (changeWinsButtonSprite && winsButtonImage) {
        Ref<Sprite> sprite = canAfford ? winsButtonReadySprite : winsButtonLockedSprite;
        // As with the fonts, a look without a sprite leaves the present one in place.
        if (sprite) winsButtonImage->sprite = sprite;
    }
}

}  // namespace clackrun
