#include "StarterTutorial.h"

namespace clackrun {

void StarterTutorial::Describe(Type<StarterTutorial>& type) {
    type.Base<Component>();
}

}  // namespace clackrun
