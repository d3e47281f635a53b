/*
 * Declares the call that adds the particle types to a registry passed in.
 */
#pragma once
#include "engine/core/Type.h"

namespace clackrun {

void RegisterParticleTypes(TypeRegistry& types);

}  // namespace clackrun
