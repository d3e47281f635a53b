#pragma once
// The library's own persistent manager, made on first use and kept across
// scene loads. It owns the shared pause counter and the vibration hook, and is
// the host on which library objects that are not components run routines.
#include <memory>

#include "library/core/Singleton.h"
#include "library/core/TimeSystem.h"

namespace clackrun {

class JVEManager final : public AutoInstantiateSingletonJV<JVEManager> {
public:
    static void Describe(Type<JVEManager>& type) { type.Base<Component>(); }

    // Both exist from SetUp on, which runs before Ins() first returns.
    TimeSystem& Time() { return *time_; }
    VibratorController& Vibrator() { return *vibrator_; }

protected:
    void SetUp() override;

private:
    std::unique_ptr<TimeSystem> time_;
    std::unique_ptr<VibratorController> vibrator_;
};

}  // namespace clackrun
