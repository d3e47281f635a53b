#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// The ambient bots' classes.
void RegisterBotsTypes(TypeRegistry& types);

}  // namespace clackrun
