#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// Registers every engine folder's classes, bases first.
void RegisterEngineTypes(TypeRegistry& types);

}  // namespace clackrun
