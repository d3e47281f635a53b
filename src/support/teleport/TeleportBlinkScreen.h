#pragma once
// The full-screen black that hides a teleport: black at once, then, after a
// hold, a fade back to clear. It lives on the HUD, which hands it to the
// world's teleport presentation.
//
// Each fade's two callbacks run exactly once and in order: at their moments
// when the fade runs its course, or at once when the fade cannot start (the
// overlay is not shown), is replaced by a new one, or is cut off because the
// overlay went away.
#include <functional>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace clackrun {

class CanvasGroup;
class Image;

class TeleportBlinkScreen final : public Component {
public:
    static void Describe(Type<TeleportBlinkScreen>& type);

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowBlackImmediately();
    void FadeOutAfterTeleport();
    void FadeOutAfterTeleport(std::function<void()> completed);
    void FadeOutAfterTeleport(float holdSeconds, float fadeSeconds, std::function<void()> completed);
    void FadeOutAfterTeleport(float holdSeconds, float fadeSeconds, std::function<void()> beforeFadeOut,
                              std::function<void()> completed);
    // Clear at once; a running fade's callbacks still run.
    void HideImmediately();
    void ResolveReferences();

    bool IsFading() const { return static_cast<bool>(fadeRoutine); }
    float Alpha() const;

    Ref<CanvasGroup> canvasGroup;  // found, or added, on this object
    Ref<Image> fadeImage;          // found on this object
    float blackAlpha = 1;
    float blackHoldSeconds = 0.12f;
    float fadeOutSeconds = 0.28f;
    bool useUnscaledTime = true;
    bool blockRaycastsWhileBlack = false;
    glm::vec4 blinkColor{0, 0, 0, 1};
    bool hideOnAwake = true;

private:
    Routine FadeOutRoutine(float holdSeconds, float fadeSeconds);
    void SetAlpha(float alpha);
    void SetBlocking(bool blocking);
    // Stops the fade and runs what it still owed.
    void CutOffFade();
    void RunBeforeFadeOut();
    void RunCompleted();

    RoutineHandle fadeRoutine;
    std::function<void()> pendingBeforeFadeOut;
    std::function<void()> pendingCompleted;
};

}  // namespace clackrun
