#pragma once
// The HUD's feedback for a Wins claim: "+{0} Wins" stands for half a second,
// its icon shakes, pops and vanishes while the text fades, and a burst of
// small Wins icons springs out and flies into the HUD's Wins counter, which
// bounces as each lands. GlobalCompleted fires once a toast, when the last
// icon lands (or at once when the icons cannot play), so the HUD can hold the
// balance back until then. Everything runs on real time, so it plays on while
// the game is paused. Current is the toast that was created or enabled last.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "library/widgets/JumpIcon.h"

namespace clackrun {

class WinsToastFX final : public Component {
public:
    static void Describe(Type<WinsToastFX>& type);

    static constexpr float ShowSeconds = 0.5f;
    static constexpr float FadeSeconds = 0.2f;
    static constexpr float IconBreakToBurstDelay = 0.28f;
    static constexpr float BurstSeconds = 0.34f;
    static constexpr float FlySeconds = 0.62f;
    static constexpr float StartScale = 0.12f;
    static constexpr float PopScale = 1.2f;

    static WinsToastFX* Current() { return current_.Get(); }
    static bool IsPlayingGlobal() { return current_ && current_->isPlaying; }
    // Plays on the current toast; logs an error when there is none.
    static void ShowWinsGlobal(const std::string& amountText);
    static inline Event<> GlobalCompleted;

    void ShowWins(const std::string& amount);
    void DebugShow() { ShowWins("5"); }
    void LogRuntimeStatus();

    bool IsPlaying() const { return isPlaying; }
    int PendingIconCount() const { return pendingIconCount; }
    int ResolveIconCount() const;
    // The flying icons now under the icon root.
    int LiveIconCount() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Ref<CanvasGroup> canvasGroup;
    Ref<Text> amountText;
    Ref<Graphic> amountIcon;
    Ref<RectTransform> iconSpawnAnchor;
    Ref<RectTransform> iconRoot;
    Ref<Image> targetImage;
    Ref<Transform> scaleTarget;
    Ref<JumpIcon> iconPrefab;
    std::string textFormat = "+{0} Wins";
    int iconCount = 12;
    bool overrideSpawnedIconSize = false;
    glm::vec2 spawnedIconSize{64, 64};
    float minBurstDistance = 120;
    float maxBurstDistance = 260;
    float iconStaggerSeconds = 0.02f;
    float holdBeforeCollectSeconds = 0.15f;
    bool debugLog = false;

private:
    void ResolveReferences();
    void HideToastInstant();
    void EnsureRootVisible();
    Routine ShowRoutine();
    Tween BuildAmountIconBreakSequence();
    void SetAmountVisualAlpha(float alpha);
    static void SetGraphicAlpha(Graphic* graphic, float alpha);
    void ResetAmountIconTransform();
    void PlayIcons();
    glm::vec2 GetLocalPoint(RectTransform& rect) const;
    std::vector<glm::vec2> BuildBurstPoints(glm::vec2 start, int count) const;
    glm::vec2 PickBurstPoint(glm::vec2 start, const std::vector<glm::vec2>& chosen) const;
    void SpawnIcon(glm::vec2 start, glm::vec2 target, glm::vec2 burst, float delay);
    glm::vec2 GetSpawnedIconSize() const;
    void DestinationSpring();
    void CompleteOneIcon();
    void CompletePlayback(bool notify);
    void KillActiveSequences();
    // Icons still flying when the toast stops are cleared with it.
    void ClearIcons();

    static inline Ref<WinsToastFX> current_;

    std::vector<Tween> activeSequences;
    std::vector<Ref<SceneObject>> icons;
    RoutineHandle routine;
    Tween breakSequence;
    bool isPlaying = false;
    int pendingIconCount = 0;
};

}  // namespace clackrun
