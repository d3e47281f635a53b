/*
 * Declares the call that registers the animation enums and classes.
 */
#pragma once
#include "engine/core/Type.h"

namespace clackrun {

void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace clackrun
