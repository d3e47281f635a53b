#pragma once
// Lets something happen on every (delayNumber + 1)-th frame: Check() is true on
// that call and starts the count again. With 0 it is true on every call.
#include "engine/core/Type.h"

namespace clackrun {

struct FrameDelayer {
    static void Describe(Type<FrameDelayer>& type) {
        type.Field("delayNumber", &FrameDelayer::delayNumber).Field("count", &FrameDelayer::count);
    }

    FrameDelayer() = default;
    explicit FrameDelayer(int delay) : delayNumber(delay) {}

    bool Check() {
        bool due = count >= delayNumber;
        count = count < delayNumber ? count + 1 : 0;
        return due;
    }

    int delayNumber = 0;
    int count = 0;
};

}  // namespace clackrun
