#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// Every class of the engine and the game, registered once per process.
void RegisterGameTypes();

}  // namespace clackrun
