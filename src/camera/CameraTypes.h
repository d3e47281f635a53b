/*
 * Declares the one call that registers the camera component types.
 */
#pragma once
#include "engine/core/Type.h"

namespace clackrun {

void RegisterCameraTypes(TypeRegistry& types);

}  // namespace clackrun
