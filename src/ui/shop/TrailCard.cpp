/*
 * Shows one trail as a card and turns its three buttons into equipping, buying with wins and
 * buying with ads. The flags that drive the look are either worked out by Refresh from the trail
 * system or handed in through the Bind overloads that take them; both routes end in Apply, which
 * fills the widgets. Each click handler raises its own event first, then acts, and reports through
 * Complete, which raises the result and redraws. Buying with ads finishes later in callbacks, and
 * isBusy holds the buttons back until then.
 */
#include "TrailCard.h"

#include <algorithm>

#include "app/numbers/NumberFormatter.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/trail/TrailData.h"
#include "gameplay/trail/TrailSystem.h"

namespace clackrun {

namespace {

const char* ActionName(TrailCard::ActionType type) {
    switch (type) {
        case TrailCard::ActionType::None:
            return "None";
        case TrailCard::ActionType::Equip:
            return "Equip";
        case TrailCard::ActionType::BuyWithWins:
            return "BuyWithWins";
        case TrailCard::ActionType::WatchAd:
            return "WatchAd";
        case TrailCard::ActionType::BuyWithAds:
            return "BuyWithAds";
    }
    // Reached only by a value outside the enum.
    return "None";
}

// An unset font or a size of 0 or less means no change, so the label keeps what it had, including
// the look of the previous state. With a ready size of 30 and an equipped size of 0, an equipped
// card stays at 30.
void ApplyLook(Text* label, const Ref<Font>& font, float size) {
    if (!label) return;
    if (font) label->font = font;
    if (size > 0) label->fontSize = size;
}

void ApplySprite(Image* image, const Ref<Sprite>& sprite) {
    if (image && sprite) image->sprite = sprite;
}

}  // namespace

// Safe to call repeatedly: the static flag lets the provider be added once. The sprites themselves
// are drawn only when one of the two names is asked for.
void TrailCard::RegisterSprites() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Content::AddNamedObjects([](std::string_view name) -> Object* {
        if (name != "trail_equip_ready" && name != "trail_equipped") return nullptr;
        // Reuses a sprite that already exists under this name, so it is not drawn a second time.
        if (Sprite* made = Sprite::Find(name)) return made;
        const glm::vec4 ink(0.11f, 0.106f, 0.227f, 1);  // the screens' dark outline
        // Green for a trail that can be equipped, amber for the one being worn.
        glm::vec4 fill =
            name == "trail_equip_ready" ? glm::vec4(0.204f, 0.78f, 0.349f, 1) : glm::vec4(1.0f, 0.784f, 0.239f, 1);
        return &Sprite::RoundedRect(std::string(name), {64, 64}, 18, 0, fill, ink);
    });
}

void TrailCard::Describe(Type<TrailCard>& type) {
    using C = TrailCard;
    type.Base<Component>()
        .Field("nameText", &C::nameText)
        .Field("multiplierText", &C::multiplierText)
        .Field("winsCostText", &C::winsCostText)
        .Field("adsCostText", &C::adsCostText)
        .Field("mainButtonText", &C::mainButtonText)
        .Field("cardFrameImage", &C::cardFrameImage)
        .Field("iconImage", &C::iconImage)
        .Field("winsIconRoot", &C::winsIconRoot)
        .Field("adsIconRoot", &C::adsIconRoot)
        .Field("mainButton", &C::mainButton)
        .Field("winsButton", &C::winsButton)
        .Field("adsButton", &C::adsButton)
        .Field("mainButtonImage", &C::mainButtonImage)
        .Field("winsButtonImage", &C::winsButtonImage)
        .Field("mainButtonReadySprite", &C::mainButtonReadySprite)
        .Field("mainButtonEquippedSprite", &C::mainButtonEquippedSprite)
        .Field("mainButtonReadyTextFont", &C::mainButtonReadyTextFont)
        .Field("mainButtonEquippedTextFont", &C::mainButtonEquippedTextFont)
        .Field("mainButtonReadyTextSize", &C::mainButtonReadyTextSize)
        .Field("mainButtonEquippedTextSize", &C::mainButtonEquippedTextSize)
        .Field("changeMainButtonSprites", &C::changeMainButtonSprites)
        .Field("winsButtonReadySprite", &C::winsButtonReadySprite)
        .Field("winsButtonLockedSprite", &C::winsButtonLockedSprite)
        .Field("winsButtonReadyTextFont", &C::winsButtonReadyTextFont)
        .Field("winsButtonLockedTextFont", &C::winsButtonLockedTextFont)
        .Field("winsButtonReadyTextSize", &C::winsButtonReadyTextSize)
        .Field("winsButtonLockedTextSize", &C::winsButtonLockedTextSize)
        .Field("changeWinsButtonSprites", &C::changeWinsButtonSprites)
        .Field("multiplierFormat", &C::multiplierFormat)
        .Field("equipText", &C::equipText)
        .Field("equippedText", &C::equippedText)
        .Field("freeText", &C::freeText)
        .Field("adsButtonProgressFormat", &C::adsButtonProgressFormat)
        .Field("compactWinsCostText", &C::compactWinsCostText)
        .Field("compactWinsDecimals", &C::compactWinsDecimals)
        .Field("compactAdsProgressText", &C::compactAdsProgressText)
        .Field("compactAdsDecimals", &C::compactAdsDecimals)
        .Field("rewardedAdLocation", &C::rewardedAdLocation)
        .Field("defaultRequiredAds", &C::defaultRequiredAds)
        .Field("debugLog", &C::debugLog)
        .Action("Use Trail Card Defaults", &C::UseTrailCardDefaults);
}

void TrailCard::OnEnable() {
    auto attach = [this](Button* button, void (TrailCard::*handler)()) {
        if (!button) return;
        // Dropping this card's earlier listeners first keeps one click from running the handler
        // twice after repeated enables.
        button->onClick.RemoveAllListeners(*this);
        button->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
    };
    attach(mainButton.Get(), &TrailCard::HandleMainButtonClicked);
    attach(winsButton.Get(), &TrailCard::HandleWinsButtonClicked);
    attach(adsButton.Get(), &TrailCard::HandleAdsButtonClicked);
}

void TrailCard::OnDisable() {
    // A card hidden while an ad is running must not come back with its buttons still locked.
    isBusy = false;
    for (Button* button : {mainButton.Get(), winsButton.Get(), adsButton.Get()}) {
        if (button) button->onClick.RemoveAllListeners(*this);
    }
}

// Sets only the number formats and the sprite switches, and does not redraw; the new values show
// at the next Apply. Ad progress then reads like "2/5", and wins are shortened to one decimal.
void TrailCard::UseTrailCardDefaults() {
    compactWinsCostText = true;
    compactWinsDecimals = 1;
    compactAdsProgressText = false;
    compactAdsDecimals = 0;
    adsButtonProgressFormat = "{0}/{1}";
    changeMainButtonSprites = true;
    changeWinsButtonSprites = true;
}

// This overload remembers the trail system that the clicks need. A blank ad location keeps the
// current one, and a null item keeps the trail already bound, since Refresh treats null as no
// change.
void TrailCard::Bind(TrailData* item, TrailSystem* trail, const std::string& adLocation) {
    trailSystem = trail;
    if (!Strings::Trim(adLocation).empty()) rewardedAdLocation = adLocation;
    Refresh(item);
}

// Never below 1: a premium cost of 5 gives 5, while a cost of 0 with a default of 0 gives 1.
int TrailCard::GetRequiredAds() const {
    TrailData* item = boundItem.Get();
    if (item && item->PremiumCost() > 0) return item->PremiumCost();
    return std::max(1, defaultRequiredAds);
}

std::string TrailCard::GetWinsCostText() const {
    TrailData* item = boundItem.Get();
    if (!item) return freeText;
    BigNumber cost = item->WinsCost();
    // A cost of zero or less reads as free, the same as having no trail bound.
    if (cost <= BigNumber::Zero()) return freeText;
    return compactWinsCostText ? NumberFormatter::Short(cost, compactWinsDecimals) : item->WinsCostText();
}

std::string TrailCard::FormatInteger(int value) const {
    // Only the plain form below turns negatives into 0, so the caller clamps the watched count
    // before passing it.
    if (compactAdsProgressText) return NumberFormatter::Short(static_cast<double>(value), compactAdsDecimals);
    return std::to_string(std::max(0, value));
}

// Null means redraw the bound trail, not unbind it. With no trail bound at all the card hides
// itself.
void TrailCard::Refresh(TrailData* item) {
    if (item) boundItem = item;
    TrailData* bound = boundItem.Get();
    Owner().SetActive(bound != nullptr);
    if (!bound) return;

    TrailSystem* trail = trailSystem.Get();
    // Without a trail system the card is drawn as not owned, not equipped and not affordable.
    bool owned = trail && trail->IsOwned(bound->ID);
    bool equipped = trail && trail->IsEquipped(bound->ID);
    bool canAffordWins = trail && trail->CanAffordTrail(bound->ID);

    int requiredAds = GetRequiredAds();
    bool canShowAdsButton = requiredAds > 0 && !owned;
    // The count is asked for without a trail id, so it is one shared balance and not progress on
    // this trail. With 3 watched, a card that costs 2 and one that costs 5 show "3/2" and "3/5" in
    // the default format; the first counts as ready.
    int watched = AdsSystem::WatchCount();
    bool adsReady = canShowAdsButton && watched >= requiredAds;
    std::string adsText = requiredAds <= 0
                              ? std::string()
                              : Format::Composite(adsButtonProgressFormat, FormatInteger(std::max(0, watched)),
                                                  FormatInteger(requiredAds));
    Apply(owned, equipped, canAffordWins, canShowAdsButton, adsReady, adsText);
}

// Shows the ads button of an unowned trail with no progress text.
void TrailCard::Bind(TrailData* item, bool owned, bool equipped, bool canAffordWins) {
    Bind(item, owned, equipped, canAffordWins, true, false, std::string());
}

void TrailCard::Bind(TrailData* item, bool owned, bool equipped, bool canAffordWins, bool canShowAdsButton,
                     const std::string& adsProgressText) {
    Bind(item, owned, equipped, canAffordWins, canShowAdsButton, false, adsProgressText);
}

// Here a null item does unbind the trail and hide the card, unlike in Refresh. The trail system is
// left as it was, and the given flags last only until the next Refresh works them out again, for
// instance after a click.
void TrailCard::Bind(TrailData* item, bool owned, bool equipped, bool canAffordWins, bool canShowAdsButton,
                     bool adsReady, const std::string& adsText) {
    boundItem = item;
    Owner().SetActive(item != nullptr);
    if (!item) return;
    Apply(owned, equipped, canAffordWins, canShowAdsButton, adsReady, adsText);
}

void TrailCard::Apply(bool owned, bool equipped, bool canAffordWins, bool canShowAdsButton, bool adsReady,
                      const std::string& adsText) {
    // Not tested for null: callers must have bound a trail first, as Refresh and the Bind overload
    // above do.
    TrailData* item = boundItem.Get();
    if (nameText) nameText->SetText(item->DisplayName());
    if (multiplierText) {
        multiplierText->SetText(Format::Composite(multiplierFormat, Format::Number(item->MultiplierBonus(), "0.##")));
    }
    if (winsCostText) winsCostText->SetText(GetWinsCostText());
    if (adsCostText) adsCostText->SetText(adsText);

    if (cardFrameImage) {
        if (item->CardFrame()) cardFrameImage->sprite = Ref<Sprite>(item->CardFrame());
        // Disabled when the trail has no frame, so a reused card does not show the frame of the
        // trail before it. The icon below follows the same rule.
        cardFrameImage->SetEnabled(item->CardFrame() != nullptr);
    }
    if (iconImage) {
        if (item->Icon()) iconImage->sprite = Ref<Sprite>(item->Icon());
        iconImage->SetEnabled(item->Icon() != nullptr);
    }
    // A free trail shows the free text alone, without the wins icon beside it.
    if (winsIconRoot) winsIconRoot->SetActive(!owned && BigNumber::Zero() < item->WinsCost());

    if (mainButton) {
        // Ownership decides which buttons show: the main one once the trail is owned, the wins one
        // before that.
        mainButton->Owner().SetActive(owned);
        mainButton->SetInteractable(owned && !equipped && !isBusy);
    }
    if (mainButtonText) {
        mainButtonText->SetText(equipped ? equippedText : equipText);
        ApplyLook(mainButtonText.Get(), equipped ? mainButtonEquippedTextFont : mainButtonReadyTextFont,
                  equipped ? mainButtonEquippedTextSize : mainButtonReadyTextSize);
    }
    if (changeMainButtonSprites) {
        ApplySprite(mainButtonImage.Get(), equipped ? mainButtonEquippedSprite : mainButtonReadySprite);
    }
    if (winsButton) {
        winsButton->Owner().SetActive(!owned);
        // Affordability changes only the look, not whether the button can be pressed; a tap
        // without enough wins goes through the handler and is reported with the outcome of the
        // purchase call.
        winsButton->SetInteractable(!isBusy);
    }
    ApplyLook(winsCostText.Get(), canAffordWins ? winsButtonReadyTextFont : winsButtonLockedTextFont,
              canAffordWins ? winsButtonReadyTextSize : winsButtonLockedTextSize);
    if (changeWinsButtonSprites) {
        ApplySprite(winsButtonImage.Get(), canAffordWins ? winsButtonReadySprite : winsButtonLockedSprite);
    }
    if (adsButton) {
        adsButton->Owner().SetActive(!owned && canShowAdsButton);
        adsButton->SetInteractable(canShowAdsButton && !isBusy);
    }
    // The icon goes away once enough ads have been watched, while the button stays to spend them.
    if (adsIconRoot) adsIconRoot->SetActive(!owned && canShowAdsButton && !adsReady);
}

void TrailCard::HandleMainButtonClicked() {
    // Listeners run before the item is read, so if one rebinds the card, the newly bound trail is
    // the one equipped.
    MainButtonClicked.Raise(*this);
    TrailSystem* trail = trailSystem.Get();
    TrailData* item = boundItem.Get();
    if (trail && item && trail->IsOwned(item->ID)) {
        Complete(ActionType::Equip, trail->EquipTrail(item->ID), true);
    } else {
        // A click that cannot equip is still reported, as a failure, and the card is redrawn.
        Complete(ActionType::Equip, false, true);
    }
}

void TrailCard::HandleWinsButtonClicked() {
    WinsButtonClicked.Raise(*this);
    TrailSystem* trail = trailSystem.Get();
    TrailData* item = boundItem.Get();
    bool bought = trail && item && trail->TryBuyAndEquipTrail(item->ID);
    Complete(ActionType::BuyWithWins, bought, true);
}

void TrailCard::HandleAdsButtonClicked() {
    AdsButtonClicked.Raise(*this);
    // Stops a second payment from starting while one is under way, and guarantees the bound trail
    // that the next method reads without a test.
    if (isBusy || !boundItem) return;
    WatchOneProgressAd(GetRequiredAds());
}

void TrailCard::WatchOneProgressAd(int requiredAds) {
    AdsSystem* ads = AdsSystem::Ins();
    if (!ads) {
        Log::Error("[TrailCard] AdsSystem is missing.");
        Complete(ActionType::WatchAd, false, true);
        return;
    }
    isBusy = true;
    // Redraws the same trail so that the buttons take on the busy state at once.
    Refresh(nullptr);
    // The payment belongs to the trail, not to this card: a rebuild or a closed
    // screen may destroy the card before the ad ends, and the credits it took
    // must still buy the trail.
    Ref<TrailCard> self(this);
    Ref<TrailSystem> system = trailSystem;
    // Copied because the card may be bound to another trail, or be gone, by the time the payment
    // goes through.
    std::string trailId = boundItem->ID;
    // Shared by the two callbacks: the first records whether the trail was unlocked and equipped,
    // the second reads it to choose what to report. It lives as long as either callback does.
    auto boughtWithAds = std::make_shared<bool>(false);
    ads->SpendAds(
        requiredAds, rewardedAdLocation,
        [system, trailId, boughtWithAds] {
            // Falls back to the current trail system when the one the card was bound to no longer
            // exists.
            TrailSystem* trail = system ? system.Get() : TrailSystem::Ins();
            if (!trail) return;
            trail->UnlockTrail(trailId);
            *boughtWithAds = trail->EquipTrail(trailId);
        },
        [self, boughtWithAds](bool finished) {
            // Only the reporting needs the card; the unlock above does not depend on it.
            if (!self || self->IsDestroying()) return;
            self->isBusy = false;
            bool bought = *boughtWithAds;
            // A purchase counts as success even if finished is false. Without one, the result is
            // reported as WatchAd, with finished as its success.
            self->Complete(bought ? ActionType::BuyWithAds : ActionType::WatchAd, finished || bought, true);
        });
}

void TrailCard::Complete(ActionType type, bool success, bool shouldRefresh) {
    if (debugLog) {
        Log::Info("[TrailsItemCard] {} {} Success={}", ActionName(type), boundItem ? boundItem->ID : std::string(),
                  success ? "True" : "False");
    }
    if (!ActionCompleted.Empty())
        ActionCompleted.Raise(*this, ActionResult(type, success, shouldRefresh, boundItem.Get()));
    // Redraws after the listeners have run, and reads the bound trail again, so changes they made
    // to the card or the trail system show up.
    if (shouldRefresh) Refresh(boundItem.Get());
}

}  // namespace clackrun
