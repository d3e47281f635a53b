#pragma once
// A button that squashes while pressed: a short real-time scale tween down on
// press and back on release, and the UI click on each click unless
// muteClickSound is set. It sits beside a Button on the same object.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace clackrun {

class ButtonScale final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(Type<ButtonScale>& type);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    // Plays the UI click; set by the game's audio cue service when it starts.
    static inline std::function<void()> clickSound;

    bool muteClickSound = false;
    float pressedScale = 0.9f;     // times the resting scale
    float pressSeconds = 0.08f;    // real time, down
    float releaseSeconds = 0.12f;  // real time, back

private:
    void OnClick();
    void ScaleTo(glm::vec3 scale, float seconds);

    Ref<Button> button;
    Event<>::Id clickListener = 0;
    glm::vec3 restingScale{1};
    bool pressed = false;
    Tween scaleTween;
};

}  // namespace clackrun
