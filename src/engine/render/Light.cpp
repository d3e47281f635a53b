/*
 * Enabling a light joins it to the current RenderSystem's list and disabling takes it off again;
 * with no current system, both do nothing.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace clackrun {

void Light::Describe(Type<Light>& type) {
    type.Base<Component>().Field("color", &Light::color).Field("intensity", &Light::intensity);
}

void Light::OnEnable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Join(s->lights_, *this);
}

void Light::OnDisable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Leave(s->lights_, *this);
}

}  // namespace clackrun
