/*
 * Hands the type registry the particle component and its two enums under string names. Each
 * enumerator is paired with a literal, so renaming one in code leaves its registered name as it
 * was.
 */
#include "engine/particles/ParticleTypes.h"

#include "engine/particles/ParticleSystem.h"

namespace clackrun {

void RegisterParticleTypes(TypeRegistry& types) {
    types.AddEnum<ParticleShape>("ParticleShape", {{"Cone", ParticleShape::Cone},
                                                   {"Sphere", ParticleShape::Sphere},
                                                   {"Box", ParticleShape::Box},
                                                   {"Edge", ParticleShape::Edge}});
    types.AddEnum<ParticleSpace>("ParticleSpace", {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
    types.Add<ParticleSystem>("ParticleSystem");
}

}  // namespace clackrun
