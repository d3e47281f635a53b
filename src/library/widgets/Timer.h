#pragma once
// A countdown label. The countdown runs on the library manager, so it goes on
// while the timer's own object is inactive, but it ends, without its finish,
// when the Timer is destroyed. Seconds are real time.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace clackrun {

enum class TimerType { hour = 0, minute = 1, second = 2 };

class Timer final : public Component {
public:
    static void Describe(Type<Timer>& type);

    void OnDestroy() override;

    // A countdown already running is replaced; its finish never runs. The label
    // shows each count from `second` down to 1, then finish runs.
    void CountDown(int second, std::function<void()> finish = {});
    void AddSecond(int second) { currentSecond += second; }
    // completely: ends the countdown without its finish; otherwise pauses it
    // after the current second.
    void StopCountDown(bool completely);
    void ContinueCountDown() { isStop = false; }
    void SetType(TimerType value) { type = value; }
    static std::string GetCountDownFormat(int second, TimerType type);

    Text* CountDownText() const { return countDownText.Get(); }
    int CurrentSecond() const { return currentSecond; }
    bool IsCounting() const { return static_cast<bool>(ieCountDown); }

    TimerType type = TimerType::hour;
    Ref<Text> countDownText;  // the label on the same object when unset

private:
    Routine IECountDown(std::function<void()> finish);

    RoutineHandle ieCountDown;
    bool isStop = false;
    int currentSecond = 0;
};

}  // namespace clackrun
