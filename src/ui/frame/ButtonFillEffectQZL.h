#pragma once
// A countdown drawn over a button: an image that fills across it over a set
// time, then calls back. The offers use it as their "decide now" timer. Runs
// on real time; the image takes no touches, so the button below still does.
#include <functional>

#include "engine/scene/Component.h"

namespace clackrun {

class Image;

class ButtonFillEffectQZL final : public Component {
public:
    enum class FillDirection : int { LeftToRight = 0, RightToLeft = 1 };

    static void Describe(Type<ButtonFillEffectQZL>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Restarts from empty; completed runs on the frame after the fill was full.
    void Play(std::function<void()> completed);
    // completed never runs; with clear the fill empties.
    void StopFill(bool clear);
    void SetProgress(float value);
    void Clear() { SetProgress(0); }
    bool IsFilling() const { return static_cast<bool>(fillRoutine); }
    float Progress() const { return progress; }

    Ref<Image> fillImage;
    float fillSeconds = 5;
    bool hideWhenEmpty = true;  // also hidden when full
    FillDirection fillDirection = FillDirection::LeftToRight;

private:
    Routine Fill(std::function<void()> completed);

    RoutineHandle fillRoutine;
    float progress = 0;
};

}  // namespace clackrun
