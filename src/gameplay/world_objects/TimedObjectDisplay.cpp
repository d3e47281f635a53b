/*
 * Each call writes the label's text and colour and then enables it, so the caller can switch
 * between countdown, waiting and hidden in any order; without a label every call does nothing.
 */
#include "TimedObjectDisplay.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/render/WorldText.h"

namespace clackrun {

void TimedObjectDisplay::Describe(Type<TimedObjectDisplay>& type) {
    type.Base<Component>()
        .Field("text", &TimedObjectDisplay::text)
        .Field("countdownFormat", &TimedObjectDisplay::countdownFormat)
        .Field("warningTime", &TimedObjectDisplay::warningTime)
        .Field("normalColor", &TimedObjectDisplay::normalColor)
        .Field("warningColor", &TimedObjectDisplay::warningColor)
        .Field("waitingText", &TimedObjectDisplay::waitingText)
        .Field("waitingColor", &TimedObjectDisplay::waitingColor)
        .Action("ShowWaiting", &TimedObjectDisplay::ShowWaiting)
        .Action("Hide", &TimedObjectDisplay::Hide);
}

void TimedObjectDisplay::ShowCountdown(float seconds) {
    WorldText* label = text.Get();
    if (!label) return;
    // Time below zero is shown as zero, never as a negative number.
    label->text = Format::Number(std::max(0.0f, seconds), countdownFormat);
    // The limit itself counts as warning: with warningTime 1, 1.2 seconds is normal and 1.0 is
    // already in the warning colour.
    label->color = seconds <= warningTime ? warningColor : normalColor;
    label->SetEnabled(true);
}

void TimedObjectDisplay::ShowWaiting() {
    WorldText* label = text.Get();
    if (!label) return;
    label->text = waitingText;
    label->color = waitingColor;
    label->SetEnabled(true);
}

void TimedObjectDisplay::Hide() {
    if (WorldText* label = text.Get()) label->SetEnabled(false);
}

}  // namespace clackrun
