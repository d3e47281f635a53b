#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// Registers the services' enums for content and the playtest dumps.
void RegisterServicesTypes(TypeRegistry& types);

}  // namespace clackrun
