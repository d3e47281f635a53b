#pragma once

namespace clackrun {

// The shared pause counter: the only code that changes the engine's time scale.
// Pauses nest; game time runs again once every Pause has met its UnPause. The
// count has no floor, so an unmatched UnPause leaves it negative.
class TimeSystem {
public:
    // Stops game time (scale 0) on every call, and counts one more pause.
    void Pause();
    // Counts one pause less; at 0 or below the stored scale is applied.
    void UnPause();

    // The scale restored when the last pause ends, not the engine's current one.
    float TimeScale() const { return timeScale; }
    // Stores the scale and applies it at once, paused or not.
    void SetTimeScale(float scale);
    bool IsPaused() const { return numPaused > 0; }

    int numPaused = 0;
    float timeScale = 1;
};

// A device's gentle buzz; nothing in the game supplies one.
class IVibrator {
public:
    virtual ~IVibrator() = default;
    virtual void SoftVibrate() = 0;
};

// Holds an optional vibrator; calls on an empty controller do nothing.
class VibratorController {
public:
    void SetVibrator(IVibrator* value) { vibrator = value; }
    void RemoveVibrator() { vibrator = nullptr; }
    void SoftVibrate() {
        if (vibrator) vibrator->SoftVibrate();
    }

    IVibrator* vibrator = nullptr;  // not owned; the caller keeps it alive while set
};

}  // namespace clackrun
