/*
 * Carries settings between the popup's controls, the settings store and the audio and vibration
 * services. A player's change runs from the control through its handler into the store, then to
 * the service, then out on the popup's own event. A change announced by the store comes back
 * through the External handlers, which set the controls without setting off the player path, so
 * the two do not feed each other. Control handlers are attached once; the store's events are
 * attached on opening or enabling and detached on closing or disabling.
 */
#include "ui/settings/SettingsGUI.h"

#include <algorithm>

#include "app/audio/AudioSystem.h"
#include "app/haptics/VibrationManager.h"
#include "app/settings/DataManager.h"
#include "ui/frame/UIGuiTransitionRuntime.h"

namespace clackrun {

void SettingsGUI::ButtonToggleBinding::Describe(Type<ButtonToggleBinding>& type) {
    type.Field("button", &ButtonToggleBinding::button)
        .Field("targetImage", &ButtonToggleBinding::targetImage)
        .Field("activeSprite", &ButtonToggleBinding::activeSprite)
        .Field("inactiveSprite", &ButtonToggleBinding::inactiveSprite)
        .Field("currentState", &ButtonToggleBinding::currentState);
}

void SettingsGUI::ButtonToggleBinding::Bind(std::function<void(bool)> onChanged) {
    // Stored even when there is no button, so a direct call to Toggle still reports to it.
    callback = std::move(onChanged);
    Unbind();
    if (!button) return;
    // The listener holds this binding's address, so the binding must not be moved or destroyed
    // while it is bound.
    clicked = button->onClick.AddListener([this] { Toggle(); });
    // Records where the listener sits, so Unbind finds it even if the button field is changed
    // afterwards.
    boundButton = button;
}

void SettingsGUI::ButtonToggleBinding::Unbind() {
    // An id of 0 means nothing is bound, which makes a repeated Unbind harmless.
    if (Button* b = boundButton.Get(); b && clicked) b->onClick.RemoveListener(clicked);
    clicked = 0;
    boundButton = nullptr;
}

// Unlike Toggle, this does not call the callback, so it suits values that do not come from a
// click.
void SettingsGUI::ButtonToggleBinding::SetState(bool state) {
    currentState = state;
    ApplyVisual();
}

void SettingsGUI::ButtonToggleBinding::Toggle() {
    currentState = !currentState;
    ApplyVisual();
    if (callback) callback(currentState);
}

void SettingsGUI::ButtonToggleBinding::ApplyVisual() {
    Sprite* sprite = currentState ? activeSprite.Get() : inactiveSprite.Get();
    // A missing sprite leaves the former one showing, so both are needed for the picture to follow
    // the state.
    if (sprite && targetImage) targetImage->sprite = sprite;
}

void SettingsGUI::Describe(Type<SettingsGUI>& type) {
    type.Base<BasePopupGUI>()
        .Field("audioManager", &SettingsGUI::audioManager)
        .Field("vibrationManager", &SettingsGUI::vibrationManager)
        .Field("musicSlider", &SettingsGUI::musicSlider)
        .Field("musicFillBinder", &SettingsGUI::musicFillBinder)
        .Field("soundSlider", &SettingsGUI::soundSlider)
        .Field("soundFillBinder", &SettingsGUI::soundFillBinder)
        .Field("sensitivitySlider", &SettingsGUI::sensitivitySlider)
        .Field("sensitivityFillBinder", &SettingsGUI::sensitivityFillBinder)
        .Field("vibrationToggle", &SettingsGUI::vibrationToggle)
        .Field("playVibrationPreviewOnToggle", &SettingsGUI::playVibrationPreviewOnToggle)
        .Action("Resolve Systems", &SettingsGUI::ResolveSystems)
        .Action("Refresh", &SettingsGUI::Refresh);
}

void SettingsGUI::SetUp() {
    BasePopupGUI::SetUp();
    SubscribeControls();
}

// The subscribe calls are guarded by flags, so it does not matter whether OnEnable runs before or
// after this.
void SettingsGUI::Open() {
    ResolveSystems();
    SubscribeControls();
    SubscribeSettings();
    Refresh();
    BasePopupGUI::Open();
    UIGuiTransitionRuntime::PlayOpen(this);
}

void SettingsGUI::Close() {
    // A false result means the close was not taken over, so the base close runs here; otherwise
    // the callback runs it.
    if (!UIGuiTransitionRuntime::TryClose(this, [this] { BasePopupGUI::Close(); })) BasePopupGUI::Close();
}

void SettingsGUI::OnClosed() {
    // OnDisable unsubscribes as well; whichever comes second finds the flag cleared and does
    // nothing.
    UnsubscribeSettings();
    BasePopupGUI::OnClosed();
}

void SettingsGUI::OnEnable() {
    ResolveSystems();
    SubscribeControls();
    SubscribeSettings();
    Refresh();
}

void SettingsGUI::ResolveSystems() {
    // Only empty references are filled, so services set beforehand or through Initialize are kept.
    if (!audioManager) audioManager = AudioSystem::Ins();
    if (!vibrationManager) vibrationManager = VibrationManager::Ins();
}

void SettingsGUI::Initialize(AudioSystem* audio, VibrationManager* vibration) {
    // A null argument leaves the present service alone, which the overload taking only audio
    // relies on. Refresh then looks up what is still empty and applies the stored settings to the
    // services.
    if (audio) audioManager = audio;
    if (vibration) vibrationManager = vibration;
    Refresh();
}

void SettingsGUI::SetSliderWithoutNotify(Slider* slider, float value) {
    // Volumes and sensitivity are treated as 0 to 1 here: a stored 1.2 is shown as 1.
    if (slider) slider->SetValueWithoutNotify(std::clamp(value, 0.0f, 1.0f));
}

void SettingsGUI::SetSliderExternal(Slider* slider, float value) {
    // The former value is put back rather than false, so a call made inside another suppressed
    // stretch does not end that one early.
    bool was = suppressControlEvents;
    suppressControlEvents = true;
    SetSliderWithoutNotify(slider, value);
    suppressControlEvents = was;
}

void SettingsGUI::BindSlider(Slider* slider, SettingsGUI& owner, void (SettingsGUI::*handler)(float)) {
    if (slider) slider->onValueChanged.AddOnce(owner, handler);
}

void SettingsGUI::SubscribeControls() {
    if (controlsSubscribed) return;
    // The body runs once per popup, so the slider and toggle fields must be set before the first
    // call.
    controlsSubscribed = true;
    BindSlider(musicSlider.Get(), *this, &SettingsGUI::HandleMusicVolumeChanged);
    BindSlider(soundSlider.Get(), *this, &SettingsGUI::HandleSoundVolumeChanged);
    BindSlider(sensitivitySlider.Get(), *this, &SettingsGUI::HandleSensitivityChanged);
    vibrationToggle.Bind([this](bool state) { HandleVibrationChanged(state); });
}

void SettingsGUI::SubscribeSettings() {
    if (settingsSubscribed) return;
    settingsSubscribed = true;
    DataManager::OnChangeMusicVolume.Add(*this, &SettingsGUI::HandleExternalMusicVolumeChanged);
    DataManager::OnChangeSoundVolume.Add(*this, &SettingsGUI::HandleExternalSoundVolumeChanged);
    DataManager::OnChangeVibration.Add(*this, &SettingsGUI::HandleExternalVibrationChanged);
    DataManager::OnChangeSensitivity.Add(*this, &SettingsGUI::HandleExternalSensitivityChanged);
}

void SettingsGUI::UnsubscribeSettings() {
    if (!settingsSubscribed) return;
    settingsSubscribed = false;
    DataManager::OnChangeMusicVolume.Remove(*this, &SettingsGUI::HandleExternalMusicVolumeChanged);
    DataManager::OnChangeSoundVolume.Remove(*this, &SettingsGUI::HandleExternalSoundVolumeChanged);
    DataManager::OnChangeVibration.Remove(*this, &SettingsGUI::HandleExternalVibrationChanged);
    DataManager::OnChangeSensitivity.Remove(*this, &SettingsGUI::HandleExternalSensitivityChanged);
}

// Shared path of the three sliders, with the store and service setters passed as member pointers.
// Sensitivity passes a null push because no service here takes it.
void SettingsGUI::HandleSlider(float value, void (DataManager::*store)(float), void (AudioSystem::*push)(float),
                               SliderImageFillBinderQZL* bar, Event<float>& raised) {
    if (suppressControlEvents) return;
    // The store is written before the event is raised, so a listener that reads the store there
    // comes after the write. A missing store does not stop the service or the event from getting
    // the value.
    if (DataManager* data = DataManager::Ins()) (data->*store)(value);
    if (push && audioManager) (audioManager.Get()->*push)(value);
    if (bar) bar->RefreshVisual();
    raised.Raise(value);
}

void SettingsGUI::HandleMusicVolumeChanged(float value) {
    HandleSlider(value, &DataManager::SetMusicVolume, &AudioSystem::SetMusicVolume, musicFillBinder.Get(),
                 onMusicVolumeChanged);
}

void SettingsGUI::HandleSoundVolumeChanged(float value) {
    HandleSlider(value, &DataManager::SetSoundVolume, &AudioSystem::SetSoundVolume, soundFillBinder.Get(),
                 onSoundVolumeChanged);
}

void SettingsGUI::HandleSensitivityChanged(float value) {
    HandleSlider(value, &DataManager::SetSensitivitySetting, nullptr, sensitivityFillBinder.Get(),
                 onSensitivityChanged);
}

void SettingsGUI::HandleVibrationChanged(bool state) {
    if (DataManager* data = DataManager::Ins()) data->SetVibrationEnabled(state);
    if (VibrationManager* vibration = vibrationManager.Get()) {
        vibration->SetVibrationEnabled(state);
        // The preview plays only when vibration is switched on, and after the service has been
        // enabled, since it goes through that same service.
        if (state && playVibrationPreviewOnToggle) vibration->PlayLight();
    }
    onVibrationChanged.Raise(state);
}

void SettingsGUI::HandleExternalMusicVolumeChanged(float value) {
    SetSliderExternal(musicSlider.Get(), value);
    // The slider was moved without notice, so the binder's own listener is not called and the bar
    // has to be redrawn by hand.
    if (musicFillBinder) musicFillBinder->RefreshVisual();
    if (audioManager) audioManager->SetMusicVolume(value);
}

void SettingsGUI::HandleExternalSoundVolumeChanged(float value) {
    SetSliderExternal(soundSlider.Get(), value);
    if (soundFillBinder) soundFillBinder->RefreshVisual();
    if (audioManager) audioManager->SetSoundVolume(value);
}

void SettingsGUI::HandleExternalVibrationChanged(bool value) {
    // Set directly rather than through Toggle, whose callback would write the value back to the
    // store and raise onVibrationChanged.
    vibrationToggle.currentState = value;
    vibrationToggle.ApplyVisual();
    if (vibrationManager) vibrationManager->SetVibrationEnabled(value);
}

void SettingsGUI::HandleExternalSensitivityChanged(float value) {
    SetSliderExternal(sensitivitySlider.Get(), value);
    if (sensitivityFillBinder) sensitivityFillBinder->RefreshVisual();
}

void SettingsGUI::Refresh() {
    ResolveSystems();
    DataManager* data = DataManager::Ins();
    // Without a store the controls keep what they show and nothing is sent to the services.
    if (!data) return;
    bool was = suppressControlEvents;
    suppressControlEvents = true;
    SetSliderWithoutNotify(musicSlider.Get(), data->MusicVolume());
    SetSliderWithoutNotify(soundSlider.Get(), data->SoundVolume());
    SetSliderWithoutNotify(sensitivitySlider.Get(), data->SensitivitySetting());
    suppressControlEvents = was;
    vibrationToggle.currentState = data->VibrationEnabled();
    vibrationToggle.ApplyVisual();
    ApplyManagers(*data);
    RefreshSliderVisuals();
}

// Also passes on the music and sound enabled flags, which have no control in this popup.
void SettingsGUI::ApplyManagers(DataManager& data) {
    if (AudioSystem* audio = audioManager.Get()) {
        audio->SetMusicEnabled(data.MusicEnabled());
        audio->SetSoundEnabled(data.SoundEnabled());
        audio->SetMusicVolume(data.MusicVolume());
        audio->SetSoundVolume(data.SoundVolume());
    }
    if (VibrationManager* vibration = vibrationManager.Get()) vibration->SetVibrationEnabled(data.VibrationEnabled());
}

void SettingsGUI::RefreshSliderVisuals() {
    // Null entries are skipped, so a slider can do without a bar.
    for (SliderImageFillBinderQZL* bar : {musicFillBinder.Get(), soundFillBinder.Get(), sensitivityFillBinder.Get()}) {
        if (bar) bar->RefreshVisual();
    }
}

}  // namespace clackrun
