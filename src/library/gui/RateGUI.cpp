/*
 * Links a row of numbered star buttons to a popup that accepts one choice per opening. SetUp
 * numbers the stars and subscribes to them; a tap then travels from the button through
 * RateStar::Click to RateGUI::OnSelect, which repaints the row, starts the delayed close and
 * raises OnRate.
 */
#include "RateGUI.h"

#include "engine/scene/SceneObject.h"
#include "library/core/GameExtensions.h"

namespace clackrun {

void RateStar::Describe(Type<RateStar>& type) {
    type.Base<Component>()
        .Field("starImage", &RateStar::starImage)
        .Field("getButton", &RateStar::getButton)
        .Field("star", &RateStar::star);
}

void RateStar::OnCreate() {
    if (getButton) getButton->onClick.AddListener(*this, [this] { Click(); });
}

void RateStar::SetSprite(Sprite* sprite) {
    if (!starImage) return;
    starImage->sprite = sprite;
    starImage->SetNativeSize();
}

void RateGUI::Describe(Type<RateGUI>& type) {
    type.Base<BasePopupGUI>()
        .Field("timeDelayClose", &RateGUI::timeDelayClose)
        .Field("minStar", &RateGUI::minStar)
        .Field("activeSprite", &RateGUI::activeSprite)
        .Field("deactiveSprite", &RateGUI::deactiveSprite)
        .Field("stars", &RateGUI::stars)
        .Field("closeButton", &RateGUI::closeButton)
        .Action("OnClickClose", &RateGUI::OnClickClose);
}

void RateGUI::SetUp() {
    BasePopupGUI::SetUp();
    int number = 1;
    for (const Ref<RateStar>& star : stars) {
        // Empty slots use up no number: a list of star, empty, star is numbered 1 and 2.
        if (!star) continue;
        star->SetStar(number++);
        star->SetSprite(deactiveSprite.Get());
        star->OnSelect.AddOnce(*this, &RateGUI::OnSelect);
    }
    if (closeButton) closeButton->onClick.AddListener(*this, [this] { OnClickClose(); });
}

void RateGUI::Open() {
    BasePopupGUI::Open();
    rated = false;
}

void RateGUI::OnSelect(int star) {
    // The first choice stands: taps during the closing delay are ignored until Open clears the
    // flag.
    if (rated) return;
    rated = true;
    for (const Ref<RateStar>& s : stars) {
        // Choosing 3 of 5 lights stars 1 to 3 and resets 4 and 5.
        if (s) s->SetSprite(s->star <= star ? activeSprite.Get() : deactiveSprite.Get());
    }
    StartRoutine(IEWaitClose(star));
    // Listeners hear the choice without waiting for the closing delay.
    OnRate.Raise(star);
}

Routine RateGUI::IEWaitClose(int star) {
    co_await Wait::RealSeconds(timeDelayClose);
    // With minStar at 4, a 4 opens the store and a 3 just closes the popup.
    if (star >= minStar) GameExtensions::OpenGoogleStore();
    Close();
}

void RateGUI::OnClickClose() {
    Close();
    OnRate.Raise(0);
}

}  // namespace clackrun
