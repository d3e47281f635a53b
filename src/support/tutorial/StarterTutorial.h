#pragma once
// The starter tutorial of a world: an ordered list of steps that lead a new
// player from the treadmill to the first stage and its podiums, laying the
// ground arrow to each step's target. Progress lives in the save's tutorial
// section; once finished it never runs again.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace clackrun {

class StarterTutorial final : public Component {
public:
    static void Describe(Type<StarterTutorial>& type);

    // Raised after the tutorial completes and after a reset.
    static inline Event<> CompletedChanged;
};

}  // namespace clackrun
