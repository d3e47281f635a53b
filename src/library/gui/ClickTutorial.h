#pragma once
// The click tutorial: a pooled overlay that highlights one button until the
// player taps it, and the controller that shows it from the template at the
// resource path "ClickTutorial". The overlay goes back to the pool when the
// button is clicked or the overlay is disabled, and calls its finish once.
#include <functional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "library/core/RecyclableObject.h"

namespace clackrun {

// One tutorial step's rectangle, as a designer lays it out; canvas units.
struct ClickTutorialData {
    static void Describe(Type<ClickTutorialData>& type);
    glm::vec2 AnchoredPosition{0};
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 SizeDelta{0};
};

struct ListClickTutorialData {
    static void Describe(Type<ListClickTutorialData>& type);
    std::vector<ClickTutorialData> Steps;
};

class ClickTutorial final : public RecyclableObject {
public:
    static void Describe(Type<ClickTutorial>& type);

    void OnDisable() override { FinishTutorial(); }
    // An inactive button finishes at once and shows nothing.
    void Show(Button& button, std::function<void()> finish);
    void FinishTutorial();

    Ref<RectTransform> root;  // stretched over the canvas
    Ref<RectTransform> mask;  // placed over the highlighted button
    Ref<Animator> handAnim;   // its "Play" trigger starts the pointing hand

private:
    std::function<void()> onFinish;
    Ref<Button> currentButton;
    Event<>::Id clickListener = 0;
};

class ClickTutorialController {
public:
    // finish runs once the player has tapped the button (or at once, when there
    // is nothing to show).
    void Show(Canvas& canvas, Button& button, std::function<void()> finish);
    ClickTutorial* GetTutorialTemplate();
    bool IsShowing() const { return isShowing; }

private:
    Ref<ClickTutorial> tutorialTemplate;
    bool isShowing = false;
};

}  // namespace clackrun
