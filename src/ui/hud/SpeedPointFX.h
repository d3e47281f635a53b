#pragma once
// The HUD's feedback for Speed Point gains: each gain tick pops a "+amount"
// label on a ring inside the spawn area, which flies a little outward, swells,
// settles, fades and is destroyed. New popups pick angles away from the ones
// still on screen. The HUD binds it to the active world's speed-gain system.
//
// Popups are children of the spawn area and live about 0.6 s of real time;
// disabling or destroying the component removes every popup it made.
#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <vector>

#include "app/numbers/BigNumber.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace clackrun {

class SpeedPointFX final : public Component {
public:
    static void Describe(Type<SpeedPointFX>& type);

    static constexpr float StartScale = 0.18f;
    static constexpr float PeakScale = 1.24f;  // reached at 22 % of the animation
    static constexpr float EndScale = 1.0f;
    static constexpr float MoveSeconds = 0.62f;    // one popup, real time
    static constexpr float FadeStart = 0.32f;      // progress from which it fades
    static constexpr float SpawnInterval = 0.02f;  // seconds between popups of one call
    static constexpr float CirclePadding = 18;     // spawn-area units
    static constexpr float RingJitter = 16;
    static constexpr float OutwardPopMin = 42;
    static constexpr float OutwardPopMax = 92;
    static constexpr int CandidateCount = 18;

    // A source with a `SpeedPointGained` event of the gained amount, or null.
    // Binding the bound one again does nothing.
    template <class GainSource>
    void BindWorld(GainSource* system);
    void UnbindWorld();
    bool IsBound() const { return static_cast<bool>(boundSystem); }

    void HandleSpeedPointGained(const BigNumber& amount);
    void Play(const std::string& amountText, int popupCount);
    void DebugPlay() { Play("100", maxPopupsPerGain); }
    void LogRuntimeStatus();
    bool IsPopupPrefabUsableForHud() const;

    // Angles in degrees, 0 along +x, counter-clockwise; one entry per live popup.
    const std::vector<float>& ActiveAngles() const { return activeAngles; }
    size_t ActiveCount() const { return activeSequences.size(); }
    float PickAngle();
    float ScoreAngle(float angle) const;
    glm::vec2 GetRingPosition(float angle, float radiusOffset);
    // 0 at 0, 1 at 1, about 4 % past 1 near 0.66.
    static float EaseOutBackSoft(float value);
    static float ScaleAt(float progress);
    // 1 until FadeStart, then down to 0 at the end.
    static float AlphaAt(float progress);

    void OnCreate() override { ResolveReferences(); }
    void OnDisable() override;
    void OnDestroy() override;

    Ref<SceneObject> popupPrefab;  // a UI object with an image and labels
    Ref<RectTransform> spawnArea;  // none: this object's own rectangle
    int maxPopupsPerGain = 6;
    std::string textFormat = "+{0}";  // {0}: the amount text
    bool debugLog = false;

private:
    struct Popup {
        uint64_t id = 0;
        Ref<SceneObject> object;
        glm::vec2 start{0};
        glm::vec2 end{0};
        float angle = 0;
        Tween tween;
        bool completed = false;
    };

    void ResolveReferences();
    void ValidatePopupPrefab();
    void SpawnPopup(const std::string& displayText, float delay);
    void Step(uint64_t id, float progress);
    void Finished(uint64_t id);
    void KillActiveSequences(bool complete);
    static void SetPopupPosition(SceneObject& popup, glm::vec2 position);
    static void SetPopupText(SceneObject& popup, const std::string& text);
    static void SetPopupAlpha(SceneObject& popup, float alpha);
    static void SetLayerRecursively(SceneObject& object, int layer);

    std::vector<Popup> activeSequences;
    std::vector<float> activeAngles;
    Ref<Component> boundSystem;
    std::function<void()> unbind;  // removes the gain subscription
    bool warnedInvalidPrefab = false;
    uint64_t nextId = 1;
};

template <class GainSource>
void SpeedPointFX::BindWorld(GainSource* system) {
    if (system == boundSystem.Get()) return;
    UnbindWorld();
    if (!system) return;
    boundSystem = Ref<Component>(system);
    auto id = system->SpeedPointGained.Add(*this, [this](const BigNumber& amount) { HandleSpeedPointGained(amount); });
    Ref<GainSource> source(system);
    unbind = [source, id] {
        if (source) source->SpeedPointGained.Remove(id);
    };
}

}  // namespace clackrun
