#pragma once
// Shrinks a screen's panel into a small point when the screen closes and grows
// it back out of that point when it opens. On the screen's root; the panel and
// the point are found by name below it when not set. Animates on real time by
// default, so a paused game still animates its popups.
#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Canvas;
class RectTransform;

class UIMinimizeTransition final : public Component {
public:
    static void Describe(Type<UIMinimizeTransition>& type);

    void OnCreate() override;
    void OnDisable() override;

    // A panel and a point are set, and the panel's parent is a rectangle.
    bool CanPlay() const;
    // Without CanPlay each only runs onComplete.
    void PlayOpen(std::function<void()> onComplete);
    void PlayClose(std::function<void()> onComplete);
    // Stops an animation and puts the panel back as it was first seen open.
    void StopAndRestore();
    void SetMinimizePoint(RectTransform* point);
    bool IsAnimating() const { return static_cast<bool>(activeRoutine); }

    Ref<RectTransform> panel;
    bool autoResolvePanel = true;
    std::string panelName = "Panel";
    Ref<RectTransform> minimizePoint;
    bool autoResolveMinimizePoint = true;
    std::string minimizePointName = "Minimize_Point";
    float openDuration = 0.25f;  // seconds
    float closeDuration = 0.2f;
    bool useUnscaledTime = true;
    Curve openEase = Curve::EaseInOut(0, 0, 1, 1);
    Curve closeEase = Curve::EaseInOut(0, 0, 1, 1);
    glm::vec3 closedScale{0};
    bool restoreOriginalScaleWhenStopped = true;

private:
    void ResolveReferences();
    void CaptureOpenState();
    glm::vec2 MinimizePosition() const;
    Routine Animate(glm::vec2 fromPosition, glm::vec2 toPosition, glm::vec3 fromScale, glm::vec3 toScale,
                    float duration, const Curve* ease, bool restoreAfter, std::function<void()> completion);
    void Stop();

    RoutineHandle activeRoutine;
    Ref<Canvas> rootCanvas;
    bool captured = false;
    glm::vec2 openAnchoredPosition{0};
    glm::vec3 openScale{1};
};

}  // namespace clackrun
