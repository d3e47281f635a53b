/*
 * Holds a scene's sky, fog, ambient, rim and outline values as a component and copies them into an
 * Environment on request. While enabled it is joined to the render system's settings_ list, and
 * disabling takes it off again; with no system present both steps do nothing. ApplyTo only writes
 * to the Environment it is given, so a later change to a field shows there after the next call.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderSystem.h"

namespace clackrun {

void RenderSettings::Describe(Type<RenderSettings>& type) {
    type.Base<Component>()
        .Field("drawSky", &RenderSettings::drawSky)
        .Field("skyTop", &RenderSettings::skyTop)
        .Field("skyHorizon", &RenderSettings::skyHorizon)
        .Field("skyBottom", &RenderSettings::skyBottom)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd)
        .Field("ambientSky", &RenderSettings::ambientSky)
        .Field("ambientGround", &RenderSettings::ambientGround)
        .Field("rimColor", &RenderSettings::rimColor)
        .Field("rimStrength", &RenderSettings::rimStrength)
        .Field("outlineLayer", &RenderSettings::outlineLayer)
        .Field("outlineColor", &RenderSettings::outlineColor)
        .Field("outlineWidth", &RenderSettings::outlineWidth);
}

void RenderSettings::OnEnable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Join(s->settings_, *this);
}

void RenderSettings::OnDisable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Leave(s->settings_, *this);
}

void RenderSettings::ApplyTo(Environment& e) const {
    // Drops alpha, which sky, fog, ambient and rim colours do not use; the outline colour keeps
    // its alpha through ToVec4.
    auto rgb = [](Color c) { return Vec3(c.r, c.g, c.b); };
    e.drawSky = drawSky;
    e.skyTop = rgb(skyTop);
    e.skyHorizon = rgb(skyHorizon);
    e.skyBottom = rgb(skyBottom);
    e.fog = fog;
    e.fogColor = rgb(fogColor);
    e.fogStart = fogStart;
    e.fogEnd = fogEnd;
    e.ambientSky = rgb(ambientSky);
    e.ambientGround = rgb(ambientGround);
    e.rimColor = rgb(rimColor);
    e.rimStrength = rimStrength;
    e.outlineColor = outlineColor.ToVec4();
    e.outlineWidth = outlineWidth;
}

}  // namespace clackrun
