#pragma once
// The frame's clocks. Game and real time count from 0 at process start and stay
// constant within a frame; only the frame loop advances them. Game time follows
// the time scale; real time does not. Time spent paused is never counted.
#include <chrono>
#include <cstdint>

namespace clackrun {

namespace detail {
struct TimeState {
    double gameTime = 0;
    double realTime = 0;
    float delta = 0;
    float realDelta = 0;
    float scale = 1;
    uint64_t frame = 0;
};
}  // namespace detail

class Time {
public:
    // Game clock, seconds.
    static double GameTime() { return state_.gameTime; }
    static float Delta() { return state_.delta; }
    // Real clock, seconds: goes on at time scale 0.
    static double RealTime() { return state_.realTime; }
    static float RealDelta() { return state_.realDelta; }
    // Frames begun since start; the first frame is 1.
    static uint64_t Frame() { return state_.frame; }

    static float Scale() { return state_.scale; }
    static void SetScale(float scale) { state_.scale = scale < 0 ? 0 : scale; }

    // The fixed physics step, seconds (50 Hz).
    static constexpr float kPhysicsStep = 0.02f;
    // A frame never advances the clocks by more than this, seconds.
    static constexpr float kMaxDelta = 1.0f / 3.0f;

    // Wall date and time. Injected, so a run with a fixed start date repeats:
    // it is the start date plus real time.
    using WallClock = std::chrono::system_clock;
    static WallClock::time_point Now();
    // Sets the wall date at real time 0. By default it is the process start.
    static void SetStartDate(WallClock::time_point start);

    // The frame loop's side. BeginFrame advances the clocks by a real delta
    // (capped) and returns the game delta.
    static float BeginFrame(double realDelta);
    // Back to time 0 and scale 1; for tests and a fresh runtime.
    static void Reset();

private:
    static inline detail::TimeState state_;
    static inline WallClock::time_point start_ = WallClock::now();
};

}  // namespace clackrun
