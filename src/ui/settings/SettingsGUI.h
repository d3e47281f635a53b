#pragma once
// The settings popup: music and sound volume and camera sensitivity on three
// sliders, vibration on a toggle button. Every change is stored at once in the
// settings store, pushed to the audio and haptics services and raised on the
// popup's own events; changes made elsewhere move the controls silently.
// Opening redraws from the store and applies the stored settings again.
#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "library/gui/BasePopupGUI.h"
#include "ui/settings/SliderImageFillBinderQZL.h"

namespace clackrun {

class AudioSystem;
class VibrationManager;
class DataManager;

class SettingsGUI final : public BasePopupGUI {
public:
    // An on/off button that shows one sprite for each state.
    struct ButtonToggleBinding {
        static void Describe(Type<ButtonToggleBinding>& type);

        // Binds the click once, however often called.
        void Bind(std::function<void(bool)> onChanged);
        void Unbind();
        void SetState(bool state);
        void Toggle();
        void ApplyVisual();

        Ref<Button> button;
        Ref<Image> targetImage;
        Ref<Sprite> activeSprite;
        Ref<Sprite> inactiveSprite;
        bool currentState = false;

    private:
        Event<>::Id clicked = 0;
        Ref<Button> boundButton;
        std::function<void(bool)> callback;
    };

    static void Describe(Type<SettingsGUI>& type);

    void Open() override;
    void Close() override;
    void OnClosed() override;
    void OnEnable() override;
    void OnDisable() override { UnsubscribeSettings(); }

    void ResolveSystems();
    void Refresh();
    void Initialize(AudioSystem* audio, VibrationManager* vibration);
    void Initialize(AudioSystem* audio) { Initialize(audio, nullptr); }

    static void SetSliderWithoutNotify(Slider* slider, float value);
    void SetSliderExternal(Slider* slider, float value);
    static void BindSlider(Slider* slider, SettingsGUI& owner, void (SettingsGUI::*handler)(float));

    void HandleMusicVolumeChanged(float value);
    void HandleSoundVolumeChanged(float value);
    void HandleSensitivityChanged(float value);
    void HandleVibrationChanged(bool state);
    void HandleExternalMusicVolumeChanged(float value);
    void HandleExternalSoundVolumeChanged(float value);
    void HandleExternalVibrationChanged(bool value);
    void HandleExternalSensitivityChanged(float value);
    void ApplyManagers(DataManager& data);
    void RefreshSliderVisuals();

    Ref<AudioSystem> audioManager;
    Ref<VibrationManager> vibrationManager;
    Ref<Slider> musicSlider;
    Ref<SliderImageFillBinderQZL> musicFillBinder;
    Ref<Slider> soundSlider;
    Ref<SliderImageFillBinderQZL> soundFillBinder;
    Ref<Slider> sensitivitySlider;
    Ref<SliderImageFillBinderQZL> sensitivityFillBinder;
    ButtonToggleBinding vibrationToggle;
    bool playVibrationPreviewOnToggle = true;
    Event<float> onMusicVolumeChanged;
    Event<float> onSoundVolumeChanged;
    Event<bool> onVibrationChanged;
    Event<float> onSensitivityChanged;

protected:
    void SetUp() override;

private:
    void SubscribeControls();
    void SubscribeSettings();
    void UnsubscribeSettings();
    // A slider moved by the player: stored, pushed, its bar redrawn, raised.
    void HandleSlider(float value, void (DataManager::*store)(float), void (AudioSystem::*push)(float),
                      SliderImageFillBinderQZL* bar, Event<float>& raised);

    bool controlsSubscribed = false;
    bool settingsSubscribed = false;
    bool suppressControlEvents = false;
};

}  // namespace clackrun
