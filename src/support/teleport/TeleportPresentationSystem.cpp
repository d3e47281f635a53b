/*
 * Turns the length of a teleport into a hold time and passes it, with the caller's callbacks, to
 * the blink overlay. CanBlink guards both ends, so with blinking off or no usable overlay the
 * start does nothing and the end only runs the callbacks.
 */
#include "TeleportPresentationSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/scene/SceneObject.h"
#include "support/teleport/TeleportBlinkScreen.h"

namespace clackrun {

void TeleportPresentationSystem::Describe(Type<TeleportPresentationSystem>& type) {
    using P = TeleportPresentationSystem;
    type.Base<Component>()
        .Field("blinkScreen", &P::blinkScreen)
        .Field("useBlinkWhenTeleport", &P::useBlinkWhenTeleport)
        .Field("minBlinkHoldSeconds", &P::minBlinkHoldSeconds)
        .Field("maxBlinkHoldSeconds", &P::maxBlinkHoldSeconds)
        .Field("distanceForMaxBlinkHold", &P::distanceForMaxBlinkHold)
        .Field("blinkFadeOutSeconds", &P::blinkFadeOutSeconds)
        .Action("Resolve References", &P::ResolveReferences);
}

void TeleportPresentationSystem::OnFirstFrame() {
    ResolveReferences();
}

void TeleportPresentationSystem::ResolveReferences() {
    // Searches only when no overlay is set, so one handed over earlier through SetBlinkScreen is
    // kept.
    if (!blinkScreen) blinkScreen = Owner().GetComponentInChildren<TeleportBlinkScreen>(true);
}

void TeleportPresentationSystem::SetBlinkScreen(TeleportBlinkScreen* screen) {
    blinkScreen = screen;
}

bool TeleportPresentationSystem::CanBlink() const {
    return useBlinkWhenTeleport && blinkScreen && !blinkScreen->IsDestroying();
}

float TeleportPresentationSystem::CalculateBlinkHoldSeconds(glm::vec3 previousPosition, glm::vec3 nextPosition) const {
    float distance = glm::distance(previousPosition, nextPosition);
    // The floor of 0.01 prevents division by zero, and the clamp stops growth past the full
    // distance. With the defaults, a jump of 60 gives p = 0.5 and a hold of 0.435 seconds; 120 and
    // beyond give 0.65.
    float p = std::clamp(distance / std::max(0.01f, distanceForMaxBlinkHold), 0.0f, 1.0f);
    // A maximum set below the minimum is raised to it, so the hold is then the minimum at every
    // distance.
    return minBlinkHoldSeconds + (std::max(minBlinkHoldSeconds, maxBlinkHoldSeconds) - minBlinkHoldSeconds) * p;
}

void TeleportPresentationSystem::ShowTeleportStart() {
    if (CanBlink()) blinkScreen->ShowBlackImmediately();
}

void TeleportPresentationSystem::PlayTeleportEnd(glm::vec3 previousPosition, glm::vec3 nextPosition,
                                                 std::function<void()> completed) {
    PlayTeleportEnd(previousPosition, nextPosition, nullptr, std::move(completed));
}

void TeleportPresentationSystem::PlayTeleportEnd(glm::vec3 previousPosition, glm::vec3 nextPosition,
                                                 std::function<void()> beforeFadeOut, std::function<void()> completed) {
    // Asked afresh here and not remembered from the start, so if the overlay has gone in between,
    // the callbacks below still run and the caller is not left waiting.
    if (CanBlink()) {
        blinkScreen->FadeOutAfterTeleport(CalculateBlinkHoldSeconds(previousPosition, nextPosition),
                                          blinkFadeOutSeconds, std::move(beforeFadeOut), std::move(completed));
        return;
    }
    if (beforeFadeOut) beforeFadeOut();
    if (completed) completed();
}

}  // namespace clackrun
