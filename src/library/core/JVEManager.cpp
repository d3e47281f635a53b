/*
 * Creates the manager's two helpers at set-up and brackets each click tutorial between a pause and
 * its matching unpause.
 */
#include "JVEManager.h"

namespace clackrun {

void JVEManager::SetUp() {
    AutoInstantiateSingletonJV::SetUp();
    vibrator_ = std::make_unique<VibratorController>();
    time_ = std::make_unique<TimeSystem>();
}

void JVEManager::ShowClickTutorial(Canvas& canvas, Button& button, std::function<void()> finish) {
    // Leaving before Pause keeps the pauses balanced, one for each tutorial shown.
    if (clickTutorial.IsShowing()) return;
    time_->Pause();
    Ref<JVEManager> self(this);
    clickTutorial.Show(canvas, button, [self, finish = std::move(finish)] {
        if (self) self->time_->UnPause();
        if (finish) finish();
    });
}

}  // namespace clackrun
