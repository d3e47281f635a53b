#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// Registers the game's screens, HUD and shared screen widgets.
void RegisterGameUiTypes(TypeRegistry& types);

}  // namespace clackrun
