#pragma once
#include <gtest/gtest.h>

#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace clackrun {

// A runner of the test's own, made current, and a float to tween.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { TweenRunner::SetCurrent(&runner); }
    ~TweenFixture() override { TweenRunner::SetCurrent(nullptr); }

    void Step(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i) runner.Update(seconds, seconds);
    }
    Tween MoveValue(float end, float duration) { return MoveFloat(value, end, duration); }
    static Tween MoveFloat(float& v, float end, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
    }

    TweenRunner runner;
    float value = 0;
};

}  // namespace clackrun
