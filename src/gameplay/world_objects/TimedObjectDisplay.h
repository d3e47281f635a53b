#pragma once
// A countdown label for moving obstacles: seconds left, turning to the warning
// colour in the last warningTime seconds, or a waiting text.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Component.h"

namespace clackrun {

class TimedObjectDisplay final : public Component {
public:
    static void Describe(Type<TimedObjectDisplay>& type);

    void ShowCountdown(float seconds);
    void ShowWaiting();
    void Hide();

    Ref<WorldText> text;
    std::string countdownFormat = "0.00s";
    float warningTime = 1;  // seconds
    Color normalColor = Color::White();
    Color warningColor{1, 0.35f, 0, 1};
    std::string waitingText = "Wait...";
    Color waitingColor = Color::Red();
};

}  // namespace clackrun
