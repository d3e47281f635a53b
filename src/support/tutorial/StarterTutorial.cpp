/*
 * Leads a new player through an ordered list of steps, pointing an arrow at each step's target and
 * saving progress after each one. Initialize binds the systems, restores the saved step and
 * subscribes to the signal bus; OnFrame then checks the current step's start gate, updates the
 * arrow and tests completion. Signals arrive separately through HandleTutorialSignal and wait in
 * signalsThisStep until the next frame reads them. AdvanceStep moves the index on, and an index
 * equal to the number of steps means the tutorial is finished. Shutdown must run before the bound
 * systems are dropped, since it hides the arrow through one of them.
 */
#include "StarterTutorial.h"

#include <algorithm>
#include <cmath>

#include "app/numbers/BigNumberUtility.h"
#include "app/save/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/speed/BonusSpeedPointSystem.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/stage/StageSystem.h"
#include "player/PlayerController.h"
#include "support/tutorial/TutorialSignalSystem.h"
#include "support/tutorial/WorldFlowIndicatorQZL.h"

namespace clackrun {

namespace {

// Text of only spaces counts as missing: "  " with the fallback "0" gives "0", and " 25 " gives
// "25".
std::string NormalizeId(std::string_view value, std::string_view fallback) {
    std::string_view trimmed = Strings::Trim(value);
    return std::string(trimmed.empty() ? fallback : trimmed);
}

// Leaves out height, so a target on a raised platform can be reached from beside or below it.
float HorizontalDistance(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

void StarterTutorial::TutorialStep::Describe(Type<TutorialStep>& type) {
    using S = TutorialStep;
    type.Field("enabled", &S::enabled)
        .Field("stepId", &S::stepId)
        .Field("flowTarget", &S::flowTarget)
        .Field("hideFlow", &S::hideFlow)
        .Field("startWhenTierReadyId", &S::startWhenTierReadyId)
        .Field("startFallbackWins", &S::startFallbackWins)
        .Field("completeMode", &S::completeMode)
        .Field("signalId", &S::signalId)
        .Field("requiredSignalId", &S::requiredSignalId)
        .Field("reachTarget", &S::reachTarget)
        .Field("reachRadius", &S::reachRadius)
        .Field("reachMode", &S::reachMode)
        .Field("requiredStageIndex", &S::requiredStageIndex)
        .Field("requiredWins", &S::requiredWins)
        .Field("requiredTierId", &S::requiredTierId)
        .Field("delaySeconds", &S::delaySeconds)
        .Field("grantWins", &S::grantWins)
        .Field("winsToGrant", &S::winsToGrant);
}

// Blank ids all become "step". Saved progress is matched by id and the first match wins, so ids
// need to be unique within the list.
std::string StarterTutorial::TutorialStep::StepId() const {
    return NormalizeId(stepId, "step");
}
// An empty result means that the step has no start gate.
std::string StarterTutorial::TutorialStep::StartWhenTierReadyId() const {
    return NormalizeId(startWhenTierReadyId, "");
}
std::string StarterTutorial::TutorialStep::StartFallbackWins() const {
    return NormalizeId(startFallbackWins, "0");
}
std::string StarterTutorial::TutorialStep::SignalId() const {
    return TutorialSignalSystem::NormalizeSignalId(signalId);
}
std::string StarterTutorial::TutorialStep::RequiredSignalId() const {
    return TutorialSignalSystem::NormalizeSignalId(requiredSignalId);
}
// The floor of 0.1 keeps a zero or negative radius from asking for an exact position.
float StarterTutorial::TutorialStep::ReachRadius() const {
    return std::max(0.1f, reachRadius);
}
int StarterTutorial::TutorialStep::RequiredStageIndex() const {
    return std::max(0, requiredStageIndex);
}
std::string StarterTutorial::TutorialStep::RequiredWins() const {
    return NormalizeId(requiredWins, "0");
}
std::string StarterTutorial::TutorialStep::RequiredTierId() const {
    return NormalizeId(requiredTierId, "");
}
float StarterTutorial::TutorialStep::DelaySeconds() const {
    return std::max(0.0f, delaySeconds);
}
std::string StarterTutorial::TutorialStep::WinsToGrant() const {
    return NormalizeId(winsToGrant, "0");
}

void StarterTutorial::TutorialStep::SetFlow(Transform* target, bool hide) {
    flowTarget = target;
    hideFlow = hide;
}

void StarterTutorial::TutorialStep::SetStartTier(std::string_view tierId, std::string_view fallbackWins) {
    startWhenTierReadyId = std::string(tierId);
    startFallbackWins = std::string(fallbackWins);
}

void StarterTutorial::TutorialStep::CompleteBySignal(std::string_view value) {
    // Sets only the signal to complete on. A requiredSignalId set earlier stays and must then
    // arrive as well.
    signalId = std::string(value);
    completeMode = StepCompleteMode::Signal;
}

void StarterTutorial::TutorialStep::CompleteByDelay(float seconds) {
    delaySeconds = seconds;
    completeMode = StepCompleteMode::Delay;
}

void StarterTutorial::TutorialStep::CompleteByStage(int index) {
    requiredStageIndex = index;
    completeMode = StepCompleteMode::StageIndexReached;
}

// Both conditions must hold: enough wins, and the required signal heard since the step was
// entered.
void StarterTutorial::TutorialStep::CompleteByWins(std::string_view wins, std::string_view requiredSignal) {
    completeMode = StepCompleteMode::WinsAtLeast;
    requiredWins = std::string(wins);
    requiredSignalId = std::string(requiredSignal);
}

// Asks for the tier's signal as well as the selected tier, so a tier that was selected before the
// step began does not complete it on its own. The signal has to arrive while this step is current.
void StarterTutorial::TutorialStep::CompleteByTier(std::string_view tierId) {
    completeMode = StepCompleteMode::GainTierSelected;
    requiredTierId = std::string(tierId);
    requiredSignalId = TutorialSignalSystem::GainTierSignal(tierId);
}

void StarterTutorial::Describe(Type<StarterTutorial>& type) {
    using T = StarterTutorial;
    type.Base<Component>()
        .Field("steps", &T::steps)
        .Field("autoStart", &T::autoStart)
        .Field("saveImmediatelyOnProgressChanged", &T::saveImmediatelyOnProgressChanged)
        .Field("endpointUpdateThreshold", &T::endpointUpdateThreshold)
        .Field("flowHeightOffsetY", &T::flowHeightOffsetY)
        .Field("treadmillTarget", &T::treadmillTarget)
        .Field("stageOneEntranceTarget", &T::stageOneEntranceTarget)
        .Field("stageOneWinsPodiumTarget", &T::stageOneWinsPodiumTarget)
        .Field("gainTierTwoTarget", &T::gainTierTwoTarget)
        .Field("gainTierThreeTarget", &T::gainTierThreeTarget)
        .Field("gainTierFourTarget", &T::gainTierFourTarget)
        .Field("stageOneIndex", &T::stageOneIndex)
        .Field("waitAfterTreadmillSeconds", &T::waitAfterTreadmillSeconds)
        .Field("targetWinsForGainTierTwo", &T::targetWinsForGainTierTwo)
        .Field("gainTierTwoId", &T::gainTierTwoId)
        .Field("gainTierThreeId", &T::gainTierThreeId)
        .Field("gainTierFourId", &T::gainTierFourId)
        .Field("fallbackGainTierThreeRequiredWins", &T::fallbackGainTierThreeRequiredWins)
        .Field("fallbackGainTierFourRequiredWins", &T::fallbackGainTierFourRequiredWins)
        .Field("debugLog", &T::debugLog)
        .Field("debugCurrentStepId", &T::debugCurrentStepId)
        .Field("debugLastSignal", &T::debugLastSignal)
        .Field("legacyPlayerTransform", &T::legacyPlayerTransform)
        .FormerName("playerTransform")
        .Action("Build Default Steps", &T::BuildDefaultSteps)
        .Action("Reset Starter Tutorial", &T::ResetProgress);
}

// Binds the systems, loads progress and starts at the saved step. It fails on a missing reference
// or an empty step list. With autoStart off it still binds and subscribes but stays idle, and
// ResetProgress can start it later.
bool StarterTutorial::Initialize(SaveSystem* sharedSaveSystem, PlayerController* worldPlayer,
                                 StageSystem* worldStageSystem, WinsSystem* sharedWinsSystem,
                                 SpeedSystem* sharedSpeedSystem, BonusSpeedPointSystem* worldBonusSpeedPointSystem,
                                 WorldFlowIndicatorQZL* worldFlowIndicator) {
    if (!sharedSaveSystem || !worldPlayer || !worldStageSystem || !sharedWinsSystem || !sharedSpeedSystem ||
        !worldBonusSpeedPointSystem || !worldFlowIndicator) {
        Log::Error(
            "[StarterTutorial] Assign Save, Player, Stage, Wins, Speed, BonusSpeedPoint and FlowIndicator references.");
        return false;
    }
    // A second binding without an unbinding in between starts from scratch.
    if (initialized) Shutdown();
    saveSystem = sharedSaveSystem;
    player = worldPlayer;
    stageSystem = worldStageSystem;
    winsSystem = sharedWinsSystem;
    speedSystem = sharedSpeedSystem;
    bonusSpeedPointSystem = worldBonusSpeedPointSystem;
    flowIndicator = worldFlowIndicator;
    if (steps.empty()) {
        Log::Error(
            "[StarterTutorial] Steps are empty. Use the component context menu 'Build Default Steps' or configure the "
            "steps manually.");
        return false;
    }
    // Needs saveSystem bound and steps filled: it reads the save data through the first and turns
    // the saved id into an index with the second.
    LoadProgress();
    // Completed() returns false until this is set, so it has to come before the check below.
    initialized = true;
    signalSubscription_ = TutorialSignalSystem::SignalReported.Add(
        [this](const std::string& id, SceneObject* actor) { HandleTutorialSignal(id, actor); });
    if (!autoStart || Completed()) {
        running = false;
        HideFlow();
    } else {
        running = true;
        // Restoring a step is not progress, so nothing is saved here.
        EnterStep(std::max(0, currentStepIndex), false);
    }
    return true;
}

// Undoes Initialize and can be called again without harm. Progress in the save data is left as it
// is.
void StarterTutorial::Shutdown() {
    Unsubscribe();
    // Must come before flowIndicator is reset; afterwards the arrow could no longer be reached and
    // would stay visible.
    HideFlow();
    initialized = false;
    running = false;
    saveSystem.Reset();
    player.Reset();
    stageSystem.Reset();
    winsSystem.Reset();
    speedSystem.Reset();
    bonusSpeedPointSystem.Reset();
    flowIndicator.Reset();
}

void StarterTutorial::Unsubscribe() {
    // Zero means not subscribed, so OnDisable and OnDestroy can both end up here.
    if (signalSubscription_ == 0) return;
    TutorialSignalSystem::SignalReported.Remove(signalSubscription_);
    signalSubscription_ = 0;
}

void StarterTutorial::OnDisable() {
    if (initialized) Shutdown();
}

void StarterTutorial::OnDestroy() {
    // The bus is static: never leave it a handler into a dead component.
    Unsubscribe();
}

bool StarterTutorial::Completed() const {
    return initialized && currentStepIndex >= static_cast<int>(steps.size());
}

// An index past the last step gives CompletedId, the same text that goes into the save data, and a
// negative index gives an empty id. Both are handled before the list is indexed.
std::string StarterTutorial::CurrentStepId() const {
    if (currentStepIndex >= static_cast<int>(steps.size())) return CompletedId;
    if (currentStepIndex < 0) return {};
    return steps[static_cast<size_t>(currentStepIndex)].StepId();
}

// Returns a pointer into the save system's own data, or null when none is bound. Callers fetch it
// afresh for each operation instead of keeping it.
TutorialSaveDataQZL* StarterTutorial::Section() const {
    SaveSystem* save = saveSystem.Get();
    if (!save) return nullptr;
    save->EnsureLoaded();
    return &save->Data().tutorial;
}

// Turns the saved state into currentStepIndex. Completion may be recorded as the basic path state,
// as a guide id or as the completed flag, and any one of them is enough. The first two are copied
// into the starter tutorial fields so that those agree from then on.
void StarterTutorial::LoadProgress() {
    TutorialSaveDataQZL& data = *Section();
    const auto& guides = data.completedGuideIds;
    if (Strings::EqualsIgnoreCase(data.basicPathState, CompletedId) ||
        std::find(guides.begin(), guides.end(), GuideId) != guides.end()) {
        data.starterTutorialStepId = CompletedId;
        data.starterTutorialCompleted = true;
        saveSystem->MarkDirty();
    }
    if (data.starterTutorialCompleted) {
        currentStepIndex = static_cast<int>(steps.size());
        return;
    }
    // basicPathState stands in when no step id has been saved.
    const std::string& saved =
        Strings::Trim(data.starterTutorialStepId).empty() ? data.basicPathState : data.starterTutorialStepId;
    currentStepIndex = std::max(0, ResolveStepIndex(saved));
}

// Progress is matched by id, not by position, so steps can be reordered or inserted without moving
// a player to the wrong one. An empty id, or one no longer in the list, starts from the first
// step.
int StarterTutorial::ResolveStepIndex(const std::string& savedId) const {
    if (Strings::EqualsIgnoreCase(savedId, CompletedId)) return static_cast<int>(steps.size());
    std::string_view id = Strings::Trim(savedId);
    if (id.empty()) return 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (Strings::EqualsIgnoreCase(steps[i].StepId(), id)) return static_cast<int>(i);
    }
    return 0;
}

// Each step starts with no signals and a fresh clock, so a signal from an earlier step can't
// complete this one. The clock starts on entry, not when the start gate opens, so a gated delay
// step also counts its waiting time. Neither is saved: after a restart a delay runs again from
// zero.
void StarterTutorial::EnterStep(int index, bool save) {
    currentStepIndex = std::clamp(index, 0, static_cast<int>(steps.size()));
    signalsThisStep.clear();
    stepStartedAt = Time::GameTime();
    debugCurrentStepId = CurrentStepId();
    if (save) SaveProgress(false);
    if (debugLog) Log::Info("[StarterTutorial] Step: {}", CurrentStepId());
}

void StarterTutorial::AdvanceStep() {
    ++currentStepIndex;
    signalsThisStep.clear();
    if (currentStepIndex < static_cast<int>(steps.size())) {
        EnterStep(currentStepIndex, true);
    } else {
        CompleteTutorial();
    }
}

// Listeners are told last, when the index, the arrow and the save data already show the finished
// state. ResetProgress raises the same event, so a listener should ask Completed() rather than
// assume the tutorial is over.
void StarterTutorial::CompleteTutorial() {
    running = false;
    currentStepIndex = static_cast<int>(steps.size());
    debugCurrentStepId = CurrentStepId();
    HideFlow();
    SaveProgress(true);
    CompletedChanged.Raise();
    if (debugLog) Log::Info("[StarterTutorial] Completed.");
}

void StarterTutorial::SaveProgress(bool completed) {
    TutorialSaveDataQZL* data = Section();
    if (!data) return;
    data->starterTutorialCompleted = completed;
    std::string id = completed ? std::string(CompletedId) : CurrentStepId();
    data->starterTutorialStepId = id;
    // Written together with the step id because LoadProgress reads both, and a stale CompletedId
    // here would mark the tutorial finished again.
    data->basicPathState = id;
    auto& guides = data->completedGuideIds;
    // The guide id is added once, however often completion is saved.
    if (completed && std::find(guides.begin(), guides.end(), GuideId) == guides.end()) guides.emplace_back(GuideId);
    saveSystem->MarkDirty();
    if (saveImmediatelyOnProgressChanged) saveSystem->SaveIfDirty();
}

// Handles at most one step per frame, so a run of three disabled steps takes three frames to pass.
void StarterTutorial::OnFrame() {
    if (!initialized || !running || Completed()) return;
    const TutorialStep& step = steps[static_cast<size_t>(currentStepIndex)];
    // A disabled step is skipped without its start gate, its completion test or its grant of wins.
    if (!step.enabled) {
        AdvanceStep();
        return;
    }
    if (!CanStartStep(step)) {
        HideFlow();
        return;
    }
    ApplyFlow(step);
    if (IsStepComplete(step)) {
        // Wins are granted before the step advances, so the save made in AdvanceStep comes after
        // the grant. Doing it the other way round could store the next step without the wins.
        if (step.grantWins && winsSystem) winsSystem->AddWins(BigNumberUtility::ParseOrDefault(step.WinsToGrant(), 0));
        AdvanceStep();
    }
    debugCurrentStepId = CurrentStepId();
}

// Either an unlocked tier or enough wins opens the gate. It is asked again each frame, so if the
// tier is still locked and the wins drop below the amount, the arrow hides and completion isn't
// tested until the gate reopens. A blank fallback reads as "0", which opens the gate at 0 wins or
// more.
bool StarterTutorial::CanStartStep(const TutorialStep& step) const {
    std::string tier = step.StartWhenTierReadyId();
    if (tier.empty()) return true;
    if (bonusSpeedPointSystem && bonusSpeedPointSystem->IsUnlocked(tier)) return true;
    return winsSystem && winsSystem->CurrentWins() >= BigNumberUtility::ParseOrDefault(step.StartFallbackWins(), 0);
}

bool StarterTutorial::IsStepComplete(const TutorialStep& step) const {
    std::string required = step.RequiredSignalId();
    // Applies to each mode, so even Always waits for its required signal.
    if (!required.empty() && !signalsThisStep.contains(required)) return false;
    switch (step.completeMode) {
        case StepCompleteMode::Signal: {
            std::string id = step.SignalId();
            // A signal step without a signal id can't complete.
            return !id.empty() && signalsThisStep.contains(id);
        }
        case StepCompleteMode::Delay:
            // With a delay of 5, a step entered at 100 seconds completes on the first frame at or
            // after 105.
            return Time::GameTime() - stepStartedAt >= step.DelaySeconds();
        case StepCompleteMode::ReachTarget:
            return HasReached(step.reachTarget.Get(), step.ReachRadius(), step.reachMode);
        case StepCompleteMode::StageIndexReached:
            // Equal, not at least: with index 1 required, a player at stage 2 does not complete
            // the step.
            return stageSystem && stageSystem->CurrentStageIndex() == step.RequiredStageIndex();
        case StepCompleteMode::WinsAtLeast:
            return winsSystem && winsSystem->CurrentWins() >= BigNumberUtility::ParseOrDefault(step.RequiredWins(), 0);
        case StepCompleteMode::GainTierSelected:
            return bonusSpeedPointSystem &&
                   Strings::EqualsIgnoreCase(bonusSpeedPointSystem->SelectedTierId(), step.RequiredTierId());
        case StepCompleteMode::Always:
            return true;
    }
    return false;
}

// The radius is inclusive. The single-axis modes suit a target that stands for a line to cross:
// with the player at (4, 0, 30), the target at (5, 0, 0) and a radius of 1.5, XAxisOnly measures 1
// and succeeds, while HorizontalDistance measures about 30 and fails.
bool StarterTutorial::HasReached(Transform* target, float radius, ReachCheckMode mode) const {
    if (!player || !target) return false;
    Vec3 a = player->GetTransform().Position();
    Vec3 b = target->Position();
    float distance = 0;
    switch (mode) {
        case ReachCheckMode::HorizontalDistance:
            distance = HorizontalDistance(a, b);
            break;
        case ReachCheckMode::XAxisOnly:
            distance = std::abs(a.x - b.x);
            break;
        case ReachCheckMode::ZAxisOnly:
            distance = std::abs(a.z - b.z);
            break;
        case ReachCheckMode::Full3DDistance:
            distance = glm::length(a - b);
            break;
        default:
            return false;
    }
    return distance <= radius;
}

void StarterTutorial::HandleTutorialSignal(const std::string& signalId, SceneObject* actor) {
    if (!running || !player) return;
    // Bots stepping on pads report too; only the player's own deeds count.
    if (actor && actor != &player->Owner()) return;
    // The step's signal ids go through the same normalization, so the lookup in signalsThisStep
    // compares like with like.
    std::string id = TutorialSignalSystem::NormalizeSignalId(signalId);
    if (id.empty()) return;
    signalsThisStep.insert(id);
    // A signal for one particular tier is also stored under the general id, so a step can wait for
    // the selection of any tier.
    if (Strings::StartsWith(id, TutorialSignalSystem::GainTierSelected)) {
        signalsThisStep.insert(TutorialSignalSystem::GainTierSelected);
    }
    debugLastSignal = id;
}

// Runs every frame while a step is active, but moves the arrow only when an endpoint has shifted
// enough.
void StarterTutorial::ApplyFlow(const TutorialStep& step) {
    Transform* target = step.flowTarget.Get();
    if (step.hideFlow || !target || !player) {
        HideFlow();
        return;
    }
    Vec3 to = target->Position();
    Vec3 from = player->GetTransform().Position();
    // Both ends take the target's height plus the offset, so the arrow lies level: a target at
    // height 2 with an offset of 0.5 puts both ends at 2.5, whatever the player's height.
    float h = to.y + flowHeightOffsetY;
    Vec3 start{from.x, h, from.z};
    Vec3 end{to.x, h, to.z};
    // The player is practically at the target, and so short an arrow has no useful direction.
    if (glm::length(end - start) < 0.05f) {
        HideFlow();
        return;
    }
    // Compared with the endpoints last shown, not with the previous frame, so slow movement adds
    // up until it passes the threshold.
    if (glm::length(start - lastFlowStart) <= endpointUpdateThreshold &&
        glm::length(end - lastFlowEnd) <= endpointUpdateThreshold) {
        return;
    }
    if (WorldFlowIndicatorQZL* arrow = flowIndicator.Get()) {
        arrow->AlignBetweenAtHeight(start, end, h);
        arrow->SetVisible(true, arrow->DefaultFadeDuration());
    }
    lastFlowStart = start;
    lastFlowEnd = end;
}

void StarterTutorial::HideFlow() {
    if (WorldFlowIndicatorQZL* arrow = flowIndicator.Get()) arrow->Hide();
    // Forgets the last endpoints, so that ends farther from the origin than the threshold count as
    // moved and the next ApplyFlow shows the arrow again. If they were kept, a player who had not
    // moved would get no arrow back.
    lastFlowStart = Vec3(0);
    lastFlowEnd = Vec3(0);
}

void StarterTutorial::ResetProgress() {
    // The action can be used before Initialize has bound a save system, so the shared instance is
    // looked up here.
    if (!saveSystem) saveSystem = SaveSystem::Ins();
    TutorialSaveDataQZL* data = Section();
    if (data) {
        data->starterTutorialCompleted = false;
        std::string first = steps.empty() ? std::string() : steps.front().StepId();
        data->starterTutorialStepId = first;
        data->basicPathState = first;
        // Loading counts the guide id as a finished tutorial, so a reset that
        // kept it would be undone by the next start.
        std::erase(data->completedGuideIds, std::string(GuideId));
        saveSystem->MarkDirty();
        if (saveImmediatelyOnProgressChanged) saveSystem->SaveIfDirty();
    }
    currentStepIndex = 0;
    // Runs only when the systems are bound; autoStart is not consulted, so a reset also starts a
    // tutorial that was idle.
    running = initialized;
    // The first step's id has already been stored above, so this only clears the signals, the
    // clock and the debug id.
    EnterStep(0, false);
    CompletedChanged.Raise();
}

// Halts the tutorial with its index and bindings intact. Signals are ignored until Initialize or
// ResetProgress sets it running again.
void StarterTutorial::StopRuntime() {
    running = false;
    HideFlow();
}

// Replaces whatever steps are configured. Targets, ids and amounts are copied from the fields now,
// so a later change to a field needs another build. The literal step ids are what the save data
// holds: renaming one sends players saved at that step back to the first.
void StarterTutorial::BuildDefaultSteps() {
    steps.clear();
    TutorialStep treadmill("flow_to_treadmill");
    treadmill.SetFlow(treadmillTarget.Get(), false);
    treadmill.CompleteBySignal(TutorialSignalSystem::TreadmillUsed);
    steps.push_back(std::move(treadmill));

    TutorialStep wait("wait_after_treadmill");
    // No arrow during the wait, so the player can stay on the treadmill without being sent
    // elsewhere.
    wait.SetFlow(nullptr, true);
    wait.CompleteByDelay(waitAfterTreadmillSeconds);
    steps.push_back(std::move(wait));

    TutorialStep entrance("flow_to_stage_1_entrance");
    entrance.SetFlow(stageOneEntranceTarget.Get(), false);
    entrance.CompleteByStage(stageOneIndex);
    steps.push_back(std::move(entrance));

    TutorialStep win("flow_to_first_win");
    win.SetFlow(stageOneWinsPodiumTarget.Get(), false);
    win.CompleteBySignal(TutorialSignalSystem::WinsPodiumClaimed);
    steps.push_back(std::move(win));

    // This step has no start gate: its arrow appears as soon as the first win is claimed, even if
    // the player can't afford the tier yet.
    TutorialStep two("flow_to_gain_tier_02");
    two.SetFlow(gainTierTwoTarget.Get(), false);
    two.CompleteByTier(gainTierTwoId);
    steps.push_back(std::move(two));

    TutorialStep three("flow_to_gain_tier_03");
    three.SetFlow(gainTierThreeTarget.Get(), false);
    // The same id opens and completes the step in different ways: the gate needs the tier unlocked
    // or enough wins, while completion needs the player to select it. Until the gate opens there
    // is no arrow.
    three.SetStartTier(gainTierThreeId, fallbackGainTierThreeRequiredWins);
    three.CompleteByTier(gainTierThreeId);
    steps.push_back(std::move(three));

    TutorialStep four("flow_to_gain_tier_04");
    four.SetFlow(gainTierFourTarget.Get(), false);
    four.SetStartTier(gainTierFourId, fallbackGainTierFourRequiredWins);
    four.CompleteByTier(gainTierFourId);
    steps.push_back(std::move(four));
}

}  // namespace clackrun
