/*
 * Declares the call that enters the player types into a registry.
 */
#pragma once
#include "engine/core/Type.h"

namespace clackrun {

void RegisterPlayerTypes(TypeRegistry& types);

}  // namespace clackrun
