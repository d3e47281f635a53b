#include "JVEManager.h"

namespace clackrun {

void JVEManager::SetUp() {
    AutoInstantiateSingletonJV::SetUp();
    vibrator_ = std::make_unique<VibratorController>();
    time_ = std::make_unique<TimeSystem>();
}

}  // namespace clackrun
