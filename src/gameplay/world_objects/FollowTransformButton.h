#pragma once
// The on-screen button that a world button point keeps over itself: a pooled
// follower with a button and a fill image. A fill runs the image from empty to
// full in 0.5 s and then presses the button; stopping it sets the image full.
#include <functional>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "library/gui/TransformFollowerUI.h"

namespace clackrun {

class FollowTransformButton : public TransformFollowerUI {
public:
    static void Describe(Type<FollowTransformButton>& type);
    static constexpr float FillSeconds = 0.5f;

    void DoFill();
    void StopFill();
    void Click();
    bool IsFilling() const { return fillTween.IsActive(); }

    void OnFirstFrame() override;
    void OnDisable() override;
    // A pooled button serves another point next: it forgets the last one's press.
    void OnRecycled() override { OnClick = nullptr; }

    Ref<Button> button;
    Ref<Image> fillImage;
    std::function<void()> OnClick;

private:
    void SetFill(float amount);

    Tween fillTween;
    bool listening = false;
};

// A follower button with a label.
class TextButton final : public FollowTransformButton {
public:
    static void Describe(Type<TextButton>& type);

    // Writes whichever of the two labels exist.
    void SetContent(const std::string& content);

    Ref<Text> contentText;
    Ref<Text> contentTextPro;
};

}  // namespace clackrun
