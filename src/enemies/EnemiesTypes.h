#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// The stage enemies' classes.
void RegisterEnemiesTypes(TypeRegistry& types);

}  // namespace clackrun
