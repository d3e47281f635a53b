/*
 * Advances the shared frame clocks by a clamped real delta and derives the wall date from real
 * time.
 */
#include "Time.h"

#include <algorithm>

namespace clackrun {

Time::WallClock::time_point Time::Now() {
    return start_ + std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(state_.realTime));
}

void Time::SetStartDate(WallClock::time_point start) {
    start_ = start;
}

float Time::BeginFrame(double realDelta) {
    // A negative delta counts as 0. At scale 0.5, a one-second hitch adds 1/3 s of real time and
    // 1/6 s of game time.
    float real = static_cast<float>(std::clamp(realDelta, 0.0, static_cast<double>(kMaxDelta)));
    state_.realDelta = real;
    state_.realTime += real;
    state_.delta = real * state_.scale;
    state_.gameTime += state_.delta;
    ++state_.frame;
    return state_.delta;
}

void Time::Reset() {
    state_ = detail::TimeState{};
}

}  // namespace clackrun
