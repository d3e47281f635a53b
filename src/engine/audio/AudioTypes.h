#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// Registers the sound classes: clips and their descriptions, mixers, sources and
// the listener. The scene classes must be registered first.
void RegisterAudioTypes(TypeRegistry& types);

}  // namespace clackrun
