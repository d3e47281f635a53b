#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// The tutorial, hint and presentation classes.
void RegisterSupportTypes(TypeRegistry& types);

}  // namespace clackrun
