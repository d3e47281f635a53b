#pragma once
#include "engine/core/Type.h"

namespace clackrun {

void RegisterKeycapTypes(TypeRegistry& types);

}  // namespace clackrun
