#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// Registers the UI layer's classes and enums. Needs the scene types first.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace clackrun
