#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// Registers the publisher layer's classes.
void RegisterPublisherTypes(TypeRegistry& types);

}  // namespace clackrun
