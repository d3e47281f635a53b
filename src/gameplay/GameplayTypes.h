#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// The speed economy, stages and world objects; after the app's classes.
void RegisterGameplayTypes(TypeRegistry& types);

}  // namespace clackrun
