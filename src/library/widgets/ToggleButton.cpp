/*
 * ToggleButton holds an on/off flag and draws it through its configs; SettingToggle ties such a
 * button on the same object to a stored value. A click flips the flag, tells the listeners and
 * then redraws. VibrateToggler supplies the reading and writing ends through PlayerDatas.
 */
#include "ToggleButton.h"

#include "engine/scene/SceneObject.h"
#include "library/core/PlayerDatas.h"

namespace clackrun {

void ToggleConfigs::Describe(Type<ToggleConfigs>& type) {
    type.Field("MainImage", &ToggleConfigs::MainImage)
        .Field("SetNativeSize", &ToggleConfigs::SetNativeSize)
        .Field("DisableSprite", &ToggleConfigs::DisableSprite)
        .Field("ActiveSprite", &ToggleConfigs::ActiveSprite)
        .Field("TitleText", &ToggleConfigs::TitleText)
        .Field("DisableTitle", &ToggleConfigs::DisableTitle)
        .Field("ActiveTitle", &ToggleConfigs::ActiveTitle);
}

void ToggleButton::Describe(Type<ToggleButton>& type) {
    type.Base<Component>().Field("configs", &ToggleButton::configs).Field("isActive", &ToggleButton::isActive);
}

void ToggleButton::OnFirstFrame() {
    button = GetComponent<Button>();
    // The id is kept so that OnDestroy can detach the listener, whose lambda holds a bare this.
    if (button) clickListener = button->onClick.AddListener(*this, [this] { OnClick(); });
}

void ToggleButton::OnDestroy() {
    if (button && clickListener) button->onClick.RemoveListener(clickListener);
    clickListener = 0;
}

void ToggleButton::SetUp(bool isAtive) {
    isActive = isAtive;
    ResetApearance();
}

void ToggleButton::OnClick() {
    isActive = !isActive;
    // Listeners run before the redraw, so they see the new state with the old sprites still
    // showing. If one of them changes isActive, the redraw below shows that later value.
    OnToggle.Raise(isActive);
    if (OnToggleCallback) OnToggleCallback(Owner().Name(), isActive);
    ResetApearance();
}

void ToggleButton::ResetApearance() {
    for (const ToggleConfigs& config : configs) {
        if (Image* image = config.MainImage.Get()) {
            image->sprite = isActive ? config.ActiveSprite : config.DisableSprite;
            // Comes after the sprite swap because the native size is that of the sprite now
            // assigned.
            if (config.SetNativeSize) image->SetNativeSize();
        }
        if (Text* title = config.TitleText.Get()) title->text = isActive ? config.ActiveTitle : config.DisableTitle;
    }
}

void SettingToggle::Describe(Type<SettingToggle>& type) {
    type.Base<Component>();
}

void SettingToggle::OnCreate() {
    // OnEnable depends on this lookup and does nothing while toggle is empty.
    toggle = GetComponent<ToggleButton>();
    if (toggle) toggle->OnToggle.Add(*this, [this](bool value) { OnToggle(value); });
}

void SettingToggle::OnEnable() {
    if (!toggle) return;
    // Written to the field directly, not through OnClick, so showing the stored value raises no
    // event and stores nothing.
    toggle->isActive = StartState();
    toggle->ResetApearance();
}

bool VibrateToggler::StartState() const {
    return PlayerDatas::CanVibrate();
}

void VibrateToggler::OnToggle(bool value) {
    PlayerDatas::SetCanVibrate(value);
}

}  // namespace clackrun
