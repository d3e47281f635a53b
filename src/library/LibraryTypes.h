#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// Registers the studio library's classes.
void RegisterLibraryTypes(TypeRegistry& types);

}  // namespace clackrun
