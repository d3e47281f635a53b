#pragma once
// Blob shadows on whatever solid thing is under them, found by a physics ray
// cast down; triggers are looked through. For RenderSystem::SetGroundProbe.
#include "engine/render/RenderSystem.h"

namespace clackrun {

// Casts from lift metres above the point down to reach metres below it, so feet
// sunk a little into a pressed key still find its top; nothing hit within reach
// leaves the shadow at the feet.
RenderSystem::GroundProbe PhysicsGroundProbe(float lift = 0.25f, float reach = 20.0f);

}  // namespace clackrun
