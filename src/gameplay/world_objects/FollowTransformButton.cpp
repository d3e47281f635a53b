#include "FollowTransformButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "library/gui/ButtonScale.h"

namespace clackrun {

void FollowTransformButton::Describe(Type<FollowTransformButton>& type) {
    type.Base<TransformFollowerUI>()
        .Field("button", &FollowTransformButton::button)
        .Field("fillImage", &FollowTransformButton::fillImage);
}

void FollowTransformButton::OnFirstFrame() {
    TransformFollowerUI::OnFirstFrame();
    if (!button) return;
    // The world button plays its own cue; the squash alone is enough here.
    if (ButtonScale* scale = button->Owner().GetComponent<ButtonScale>()) scale->muteClickSound = true;
    if (!listening) {
        button->onClick.AddListener(*this, [this] { Click(); });
        listening = true;
    }
    SetFill(1);
}

void FollowTransformButton::OnDisable() {
    fillTween.Kill();
}

void FollowTransformButton::SetFill(float amount) {
    if (Image* image = fillImage.Get()) image->fillAmount = amount;
}

void FollowTransformButton::DoFill() {
    fillTween.Kill();
    SetFill(0);
    if (!fillImage) {
        // Nothing to show the fill on: it still takes its time.
        fillTween = Tweens::DelayedCall(FillSeconds, [this] { Click(); }).SetTarget(*this);
        return;
    }
    fillTween = Tweens::FillAmount(*fillImage, 1, FillSeconds).SetEase(Ease::Linear).OnComplete([this] { Click(); });
}

void FollowTransformButton::StopFill() {
    fillTween.Kill();
    SetFill(1);
}

void FollowTransformButton::Click() {
    // A press during a fill would otherwise press a second time when the fill ends.
    if (fillTween.IsActive()) StopFill();
    if (OnClick) OnClick();
}

void TextButton::Describe(Type<TextButton>& type) {
    type.Base<FollowTransformButton>()
        .Field("contentText", &TextButton::contentText)
        .Field("contentTextPro", &TextButton::contentTextPro);
}

void TextButton::SetContent(const std::string& content) {
    if (Text* text = contentText.Get()) text->SetText(content);
    if (Text* text = contentTextPro.Get()) text->SetText(content);
}

}  // namespace clackrun
