/*
 * Runs one tutorial step from spawn to recycle. The controller loads the template, spawns an
 * overlay under the canvas and passes it a callback that clears isShowing. The overlay then
 * listens to the real button's click. A click and a disable both end in FinishTutorial, which
 * therefore has to cope with being entered twice.
 */
#include "ClickTutorial.h"

#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneObject.h"
#include "library/core/PoolObjects.h"

namespace clackrun {

void ClickTutorialData::Describe(Type<ClickTutorialData>& type) {
    type.Field("AnchoredPosition", &ClickTutorialData::AnchoredPosition)
        .Field("AnchorMin", &ClickTutorialData::AnchorMin)
        .Field("AnchorMax", &ClickTutorialData::AnchorMax)
        .Field("SizeDelta", &ClickTutorialData::SizeDelta);
}

void ListClickTutorialData::Describe(Type<ListClickTutorialData>& type) {
    type.Field("Steps", &ListClickTutorialData::Steps);
}

void ClickTutorial::Describe(Type<ClickTutorial>& type) {
    type.Base<RecyclableObject>()
        .Field("root", &ClickTutorial::root)
        .Field("mask", &ClickTutorial::mask)
        .Field("handAnim", &ClickTutorial::handAnim);
}

void ClickTutorial::Show(Button& button, std::function<void()> finish) {
    // An inactive button can't be tapped, so waiting for its click would leave the caller without
    // its finish.
    if (!button.Owner().ActiveInHierarchy()) {
        if (finish) finish();
        Recycle();
        return;
    }
    // A pooled overlay may carry the layout of its last use, so it is stretched over its parent
    // again: scale 1, anchors 0 to 1, no offsets.
    if (root) {
        root->GetTransform().SetLocalScale(glm::vec3(1));
        root->SetAnchors({0, 0}, {1, 1});
        root->SetOffsetMin({0, 0});
        root->SetOffsetMax({0, 0});
        Log::Info("Root: ({:.2f}, {:.2f})", root->OffsetMin().x, root->OffsetMin().y);
    }
    currentButton = button;
    onFinish = std::move(finish);
    clickListener = button.onClick.AddListener(*this, [this] { FinishTutorial(); });
    if (handAnim) handAnim->SetTrigger("Play");
    Log::Info("Tutorial for {}: ", button.Owner().Name());
    if (mask) {
        RectTransform& buttonRect = EnsureRect(button.Owner());
        mask->SetSize(buttonRect.Size());
        glm::vec2 screen = buttonRect.LocalToScreen(glm::vec2(0));
        Log::Info("Button Position: ({:.2f}, {:.2f})", screen.x, screen.y);
        // Pixels become canvas units: at a scale factor of 1.5, screen point (540, 960) becomes
        // (360, 640).
        mask->SetCanvasPosition(screen / mask->ScaleFactor());
        glm::vec2 placed = mask->LocalToScreen(glm::vec2(0));
        Log::Info("Mask Position: ({:.2f}, {:.2f})", placed.x, placed.y);
    }
}

void ClickTutorial::FinishTutorial() {
    if (onFinish) {
        // The callback is taken out and cleared before it runs, so the second entry through
        // OnDisable finds it empty and can't call it again.
        auto finish = std::move(onFinish);
        onFinish = nullptr;
        finish();
    }
    Recycle();  // disables the overlay, which comes back here with nothing left to do
    // The button may be gone by now, and a zero id means the listener was already removed by the
    // nested pass.
    if (Button* button = currentButton.Get(); button && clickListener) button->onClick.RemoveListener(clickListener);
    clickListener = 0;
}

void ClickTutorialController::Show(Canvas& canvas, Button& button, std::function<void()> finish) {
    isShowing = true;
    // The flag is cleared before finish runs, so a finish that shows the next step leaves
    // IsShowing true. The lambda holds a plain pointer to the controller, which must outlive the
    // overlay.
    auto done = [this, finish = std::move(finish)] {
        isShowing = false;
        if (finish) finish();
    };
    ClickTutorial* templ = GetTutorialTemplate();
    if (!templ) {
        Log::Error("[ClickTutorialController] No ClickTutorial template at 'ClickTutorial'.");
        // Without a template the step counts as done, so the caller's sequence goes on.
        done();
        return;
    }
    ClickTutorial& overlay = PoolObjects::Ins()->Spawn(*templ, &canvas.GetTransform());
    overlay.Show(button, done);
}

ClickTutorial* ClickTutorialController::GetTutorialTemplate() {
    SceneObject* root = Content::TryCurrent() ? Content::Current().Load<SceneObject>("ClickTutorial") : nullptr;
    // Looked up again on each call; the field holds the latest result and is not used as a cache.
    tutorialTemplate = root ? root->GetComponent<ClickTutorial>() : nullptr;
    return tutorialTemplate.Get();
}

}  // namespace clackrun
