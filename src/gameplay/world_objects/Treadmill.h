#pragma once
// A running belt in a world: while the player stands on it, speed gains come
// at its own interval and are multiplied by its factor. The speed gain loop
// reads only the two tunings here; the belt's zone, summoning and animation
// hooks are built on top of this class.
#include "engine/scene/Component.h"

namespace clackrun {

class Treadmill : public Component {
public:
    static void Describe(Type<Treadmill>& type);

    bool IsUnlocked() const { return unlocked; }
    float SecondsPerGain() const { return std::max(0.01f, secondsPerGain); }
    float SpeedPointMultiplier() const { return std::max(1.0f, speedPointMultiplier); }

    bool unlocked = true;
    float secondsPerGain = 0.25f;  // seconds between gains on the belt
    float speedPointMultiplier = 1;
};

}  // namespace clackrun
