/*
 * Counts seconds down in a routine owned by JVEManager and writes each value to a label. The
 * routine rereads currentSecond, type and isStop as it goes, so adding seconds, changing the
 * format, pausing and resuming take effect without a restart.
 */
#include "Timer.h"

#include "library/core/DateTimeExtension.h"
#include "library/core/JVEManager.h"

namespace clackrun {

void Timer::Describe(Type<Timer>& type) {
    type.Base<Component>().Field("type", &Timer::type).Field("countDownText", &Timer::countDownText);
}

void Timer::OnDestroy() {
    StopCountDown(true);
}

void Timer::CountDown(int second, std::function<void()> finish) {
    if (!countDownText) countDownText = GetComponent<Text>();
    currentSecond = second;
    StopCountDown(true);
    ieCountDown = JVEManager::Ins()->StartRoutine(IECountDown(std::move(finish)));
}

// Runs on the manager, so it reaches the timer only through a handle.
Routine Timer::IECountDown(std::function<void()> finish) {
    Ref<Timer> self(*this);
    // A start value of zero or less skips the loop: the label is left alone and finish runs at
    // once.
    while (self && self->currentSecond > 0) {
        if (self->countDownText) self->countDownText->text = GetCountDownFormat(self->currentSecond, self->type);
        // Lowered before the wait, so while the label shows 3, CurrentSecond already returns 2.
        --self->currentSecond;
        co_await Wait::RealSeconds(1);
        // A destroyed timer must also end this wait, or the routine would stay parked on the
        // manager.
        auto resumed = [self] { return !self || !self->isStop; };
        co_await Wait::Until(resumed);
    }
    if (!self) co_return;
    // Cleared before finish, so that finish can call CountDown again without its new handle being
    // wiped here.
    self->ieCountDown.Reset();
    if (finish) finish();
}

void Timer::StopCountDown(bool completely) {
    if (!completely) {
        // The handle is kept, so IsCounting stays true during a pause.
        isStop = true;
        return;
    }
    if (ieCountDown) {
        if (JVEManager* manager = JVEManager::Ins()) manager->StopRoutine(ieCountDown);
    }
    ieCountDown.Reset();
}

std::string Timer::GetCountDownFormat(int second, TimerType type) {
    switch (type) {
        case TimerType::hour:
            return DateTimeExtension::GetHourFormat(second);
        case TimerType::minute:
            return DateTimeExtension::ToMinuteFormat(second);
        default:
            return std::to_string(second);
    }
}

}  // namespace clackrun
