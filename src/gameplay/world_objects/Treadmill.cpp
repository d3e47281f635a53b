#include "Treadmill.h"

namespace clackrun {

void Treadmill::Describe(Type<Treadmill>& type) {
    type.Base<Component>()
        .Field("unlocked", &Treadmill::unlocked)
        .Field("secondsPerGain", &Treadmill::secondsPerGain)
        .Field("speedPointMultiplier", &Treadmill::speedPointMultiplier);
}

}  // namespace clackrun
