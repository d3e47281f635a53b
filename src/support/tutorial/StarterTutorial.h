#pragma once
// The starter tutorial of a world: an ordered list of steps that lead a new
// player from the treadmill to the first stage and its podiums, laying the
// ground arrow to each step's target. A step may wait for a start gate and
// completes by a signal, a delay, a reached point or stage, a Wins balance, a
// chosen bonus tier or at once. Progress lives in the save's tutorial section;
// once finished it never runs again. The world binding starts it after the
// Wins podiums and stops it first on unbinding; it holds its bound systems only
// between Initialize and Shutdown.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace clackrun {

class BonusSpeedPointSystem;
class PlayerController;
class SaveSystem;
class SpeedSystem;
class StageSystem;
class Transform;
class WinsSystem;
class WorldFlowIndicatorQZL;
struct TutorialSaveDataQZL;

class StarterTutorial final : public Component {
public:
    static void Describe(Type<StarterTutorial>& type);

    // How a step completes.
    enum class StepCompleteMode : int32_t {
        Signal = 0,             // its signal arrived during the step
        Delay = 1,              // game seconds since the step began
        ReachTarget = 2,        // the player is within reach of its target
        StageIndexReached = 3,  // the current stage index equals the required one
        WinsAtLeast = 4,
        GainTierSelected = 5,  // the effective bonus tier is the required one
        Always = 6,
    };
    // How the distance to a reach target is measured.
    enum class ReachCheckMode : int32_t { HorizontalDistance = 0, XAxisOnly = 1, ZAxisOnly = 2, Full3DDistance = 3 };

    // One authored step.
    struct TutorialStep {
        static void Describe(Type<TutorialStep>& type);

        TutorialStep() = default;
        explicit TutorialStep(std::string id) : stepId(std::move(id)) {}

        std::string StepId() const;  // trimmed; "step" when blank
        std::string StartWhenTierReadyId() const;
        std::string StartFallbackWins() const;
        std::string SignalId() const;  // normalised
        std::string RequiredSignalId() const;
        float ReachRadius() const;
        int RequiredStageIndex() const;
        std::string RequiredWins() const;
        std::string RequiredTierId() const;
        float DelaySeconds() const;
        std::string WinsToGrant() const;

        void SetFlow(Transform* target, bool hide);
        void SetStartTier(std::string_view tierId, std::string_view fallbackWins);
        void CompleteBySignal(std::string_view value);
        void CompleteByDelay(float seconds);
        void CompleteByStage(int index);
        void CompleteByWins(std::string_view wins, std::string_view requiredSignal);
        void CompleteByTier(std::string_view tierId);

        bool enabled = true;
        std::string stepId = "step";
        Ref<Transform> flowTarget;  // the arrow's end
        bool hideFlow = false;
        std::string startWhenTierReadyId;
        std::string startFallbackWins = "0";  // Wins that open the gate when the tier is not unlocked
        StepCompleteMode completeMode = StepCompleteMode::Signal;
        std::string signalId;
        std::string requiredSignalId;  // must also arrive during the step, whatever the mode
        Ref<Transform> reachTarget;
        float reachRadius = 3;  // metres
        ReachCheckMode reachMode = ReachCheckMode::HorizontalDistance;
        int requiredStageIndex = 1;
        std::string requiredWins = "0";
        std::string requiredTierId;
        float delaySeconds = 0;  // game seconds
        bool grantWins = false;
        std::string winsToGrant = "0";
    };

    static constexpr const char* CompletedId = "completed";
    static constexpr const char* GuideId = "basic_path_tutorial";

    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Binds and starts; false (logged) without every reference or with no steps.
    bool Initialize(SaveSystem* sharedSaveSystem, PlayerController* worldPlayer, StageSystem* worldStageSystem,
                    WinsSystem* sharedWinsSystem, SpeedSystem* sharedSpeedSystem,
                    BonusSpeedPointSystem* worldBonusSpeedPointSystem, WorldFlowIndicatorQZL* worldFlowIndicator);
    void Shutdown();
    bool Completed() const;
    std::string CurrentStepId() const;
    bool IsInitialized() const { return initialized; }
    bool IsRunning() const { return running; }
    int CurrentStepIndex() const { return currentStepIndex; }

    void BuildDefaultSteps();
    void ResetProgress();
    void StopRuntime();

    // Raised after the tutorial completes and after a reset.
    static inline Event<> CompletedChanged;

    // Steps
    std::vector<TutorialStep> steps;
    // Behaviour
    bool autoStart = true;
    bool saveImmediatelyOnProgressChanged = true;
    // Flow presentation
    float endpointUpdateThreshold = 0.05f;  // metres an arrow end moves before it is laid again
    float flowHeightOffsetY = 0.05f;        // metres above the target
    // Default flow targets: read only by BuildDefaultSteps
    Ref<Transform> treadmillTarget;
    Ref<Transform> stageOneEntranceTarget;
    Ref<Transform> stageOneWinsPodiumTarget;
    Ref<Transform> gainTierTwoTarget;
    Ref<Transform> gainTierThreeTarget;
    Ref<Transform> gainTierFourTarget;
    // Default flow balance
    int stageOneIndex = 1;
    float waitAfterTreadmillSeconds = 3;
    std::string targetWinsForGainTierTwo = "3";  // kept for older data; not read
    std::string gainTierTwoId = "tier_02";
    std::string gainTierThreeId = "tier_03";
    std::string gainTierFourId = "tier_04";
    std::string fallbackGainTierThreeRequiredWins = "15";
    std::string fallbackGainTierFourRequiredWins = "100";
    // Debug
    bool debugLog = false;
    std::string debugCurrentStepId;  // read-outs
    std::string debugLastSignal;
    Ref<Transform> legacyPlayerTransform;  // older data's player reference; not read

private:
    TutorialSaveDataQZL* Section() const;
    void LoadProgress();
    int ResolveStepIndex(const std::string& savedId) const;
    void EnterStep(int index, bool save);
    void AdvanceStep();
    void CompleteTutorial();
    void SaveProgress(bool completed);
    bool CanStartStep(const TutorialStep& step) const;
    bool IsStepComplete(const TutorialStep& step) const;
    bool HasReached(Transform* target, float radius, ReachCheckMode mode) const;
    void HandleTutorialSignal(const std::string& signalId, SceneObject* actor);
    void ApplyFlow(const TutorialStep& step);
    void HideFlow();
    void Unsubscribe();

    std::unordered_set<std::string> signalsThisStep;
    Ref<SaveSystem> saveSystem;
    Ref<PlayerController> player;
    Ref<StageSystem> stageSystem;
    Ref<WinsSystem> winsSystem;
    Ref<SpeedSystem> speedSystem;
    Ref<BonusSpeedPointSystem> bonusSpeedPointSystem;
    Ref<WorldFlowIndicatorQZL> flowIndicator;
    int currentStepIndex = -1;
    double stepStartedAt = 0;  // game time
    bool initialized = false;
    bool running = false;
    Vec3 lastFlowStart{0};
    Vec3 lastFlowEnd{0};
    uint64_t signalSubscription_ = 0;
};

}  // namespace clackrun
