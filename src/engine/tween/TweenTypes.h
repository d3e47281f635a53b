#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// The ease and loop names content may use in fields.
void RegisterTweenTypes(TypeRegistry& types);

}  // namespace clackrun
