#pragma once
// The library's own persistent manager, made on first use and kept across
// scene loads. It owns the shared pause counter and the vibration hook, and is
// the host on which library objects that are not components run routines.
#include <functional>
#include <memory>

#include "library/core/Singleton.h"
#include "library/core/TimeSystem.h"
#include "library/gui/ClickTutorial.h"

namespace clackrun {

class JVEManager final : public AutoInstantiateSingletonJV<JVEManager> {
public:
    static void Describe(Type<JVEManager>& type) { type.Base<Component>(); }

    // Both exist from SetUp on, which runs before Ins() first returns.
    TimeSystem& Time() { return *time_; }
    VibratorController& Vibrator() { return *vibrator_; }
    // Highlights a button over the canvas while game time is stopped; finish
    // runs after the tap. Ignored, finish and all, while one is showing.
    void ShowClickTutorial(Canvas& canvas, Button& button, std::function<void()> finish = {});

protected:
    void SetUp() override;

private:
    std::unique_ptr<TimeSystem> time_;
    std::unique_ptr<VibratorController> vibrator_;
    ClickTutorialController clickTutorial;
};

}  // namespace clackrun
