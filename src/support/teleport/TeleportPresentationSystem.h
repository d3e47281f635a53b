#pragma once
// How a teleport looks: the screen goes black at its start and, once the
// player has been moved, holds black a little longer for long jumps and fades
// back. The teleport system calls it at both ends of every teleport. One per
// world scene; the HUD hands it the overlay it carries.
#include <functional>

#include <glm/vec3.hpp>

#include "library/core/Singleton.h"

namespace clackrun {

class TeleportBlinkScreen;

class TeleportPresentationSystem final : public Singleton<TeleportPresentationSystem> {
public:
    static void Describe(Type<TeleportPresentationSystem>& type);

    void OnFirstFrame() override;

    // Black at once, when blinking.
    void ShowTeleportStart();
    // Holds, calls beforeFadeOut, fades and calls completed; without a blink
    // both run at once, in that order.
    void PlayTeleportEnd(glm::vec3 previousPosition, glm::vec3 nextPosition, std::function<void()> beforeFadeOut,
                         std::function<void()> completed);
    void PlayTeleportEnd(glm::vec3 previousPosition, glm::vec3 nextPosition, std::function<void()> completed);
    // Seconds of black for a jump of that length.
    float CalculateBlinkHoldSeconds(glm::vec3 previousPosition, glm::vec3 nextPosition) const;

    void SetBlinkScreen(TeleportBlinkScreen* screen);
    TeleportBlinkScreen* BlinkScreen() const { return blinkScreen.Get(); }
    bool UseBlinkWhenTeleport() const { return useBlinkWhenTeleport; }
    void ResolveReferences();

    Ref<TeleportBlinkScreen> blinkScreen;  // none: the first among the children
    bool useBlinkWhenTeleport = true;
    float minBlinkHoldSeconds = 0.22f;
    float maxBlinkHoldSeconds = 0.65f;
    float distanceForMaxBlinkHold = 120;  // metres
    float blinkFadeOutSeconds = 0.28f;

private:
    bool CanBlink() const;
};

// A hook for development cheats; it switches itself off.
class CheatSystemQZL final : public Singleton<CheatSystemQZL> {
public:
    static void Describe(Type<CheatSystemQZL>& type) { type.Base<Component>(); }

protected:
    void SetUp() override { SetEnabled(false); }
};

}  // namespace clackrun
