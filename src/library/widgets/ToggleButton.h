#pragma once
// A two-state button: each click flips the state, raises OnToggle and the
// shared OnToggleCallback, and swaps the configured sprites and titles.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace clackrun {

// What one state change swaps; images and labels are optional.
struct ToggleConfigs {
    static void Describe(Type<ToggleConfigs>& type);

    Ref<Image> MainImage;
    bool SetNativeSize = false;
    Ref<Sprite> DisableSprite;
    Ref<Sprite> ActiveSprite;
    Ref<Text> TitleText;
    std::string DisableTitle;
    std::string ActiveTitle;
};

class ToggleButton final : public Component {
public:
    static void Describe(Type<ToggleButton>& type);

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Sets the state quietly, then refreshes the look.
    void SetUp(bool isAtive);
    void ResetApearance();
    void OnClick();

    std::vector<ToggleConfigs> configs;
    bool isActive = false;
    Event<bool> OnToggle;
    // Any ToggleButton's click: the object's name and its new state.
    static inline std::function<void(const std::string&, bool)> OnToggleCallback;

private:
    Ref<Button> button;
    Event<>::Id clickListener = 0;
};

// A toggle bound to a stored setting: shows the stored value each time it is
// enabled, and stores the new value on every click.
class SettingToggle : public Component {
public:
    static void Describe(Type<SettingToggle>& type);

    void OnCreate() override;
    void OnEnable() override;

    virtual bool StartState() const = 0;
    virtual void OnToggle(bool value) = 0;

protected:
    Ref<ToggleButton> toggle;
};

class VibrateToggler final : public SettingToggle {
public:
    static void Describe(Type<VibrateToggler>& type) { type.Base<SettingToggle>(); }

    bool StartState() const override;
    void OnToggle(bool value) override;
};

}  // namespace clackrun
