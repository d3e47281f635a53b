#include "CooldownTimer.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace clackrun {

float CooldownTimer::CurrentTime() const {
    double clock = unscaledTime ? Time::RealTime() : Time::GameTime();
    // The physics step clock: the start of the step the frame clock lies in.
    if (fixedTime) clock = std::floor(clock / Time::kPhysicsStep) * Time::kPhysicsStep;
    return static_cast<float>(clock);
}

bool CooldownTimer::Call() {
    if (CurrentTime() > nextTime) {
        ResetNextTime();
        return true;
    }
    return false;
}

void RandomCooldownTimer::ResetNextTime() {
    nextTime = CurrentTime() + Random::Range(timeDelayMin_, timeDelayMax_);
}

}  // namespace clackrun
