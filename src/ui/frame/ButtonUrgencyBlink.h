#pragma once
// Makes a button pulse, faster and faster, to say "now": alpha and scale swing
// between their limits while the pulse interval eases from its start to its
// end value over `duration`. Templates switch it on with playOnEnable; when it
// ends or stops the button gets back the look it had when it started.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace clackrun {

class CanvasGroup;
class Graphic;
class RectTransform;

class ButtonUrgencyBlink final : public Component {
public:
    static void Describe(Type<ButtonUrgencyBlink>& type);

    struct GraphicState {
        Ref<clackrun::Graphic> Graphic;
        glm::vec4 Color{1};
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void Play();
    void Restart();
    void Stop();
    void SetDuration(float seconds) { duration = seconds < 0 ? 0 : seconds; }
    void SetLoop(bool value) { loop = value; }
    // 1 when duration is 0 or less.
    float GetDurationProgress() const;
    void Tick(float deltaTime);
    bool IsPlaying() const { return isPlaying; }

    Ref<RectTransform> targetRoot;  // none: this element
    Ref<CanvasGroup> targetCanvasGroup;
    std::vector<Ref<Graphic>> targetGraphics;
    bool autoCollectChildGraphics = true;
    bool playOnEnable = false;
    bool restartOnEnable = true;
    bool useUnscaledTime = true;
    float duration = 5;  // seconds; 0 never ends
    bool loop = false;
    bool restoreWhenFinished = true;
    float startBlinkInterval = 0.34f;  // seconds a pulse
    float endBlinkInterval = 0.07f;
    Curve speedCurve = Curve::EaseInOut(0, 0, 1, 1);
    bool animateAlpha = true;
    float minAlpha = 0.45f;
    float maxAlpha = 1;
    bool animateScale = true;
    float minScale = 1;
    float maxScale = 1.08f;
    // Read-outs of the last tick; nothing reads them back.
    float debugElapsed = 0;
    float debugCurrentInterval = 0;

private:
    void ApplyBlink(float blink);
    void ApplyAlpha(float alphaFactor);
    void CacheReferences();
    void RestoreVisuals();
    float GetDeltaTime() const;  // real or game seconds by useUnscaledTime

    bool isPlaying = false;
    float elapsed = 0;
    float phase = 0;  // pulses
    bool cached = false;
    glm::vec3 initialScale{1};
    float initialCanvasGroupAlpha = 1;
    std::vector<GraphicState> cachedGraphicStates;
};

}  // namespace clackrun
