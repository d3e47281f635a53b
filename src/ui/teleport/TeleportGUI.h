#pragma once
// The stage jump screen: one card per stage that the world's teleport table
// shows, in stage order, reached or not, each with the price of one jump in
// Wins and, where the stage sells for ads, in ad credits. Nothing is bought
// for good: every jump pays again. After payment the screen closes, and a
// moment later the world's teleport system is asked for the jump; a jump that
// does not start gives back exactly what it took.
//
// Made once from "GUI/TeleportGUI" and kept; while enabled it follows the
// active world and the Wins and ad-credit balances.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/numbers/BigNumber.h"
#include "ui/frame/CanvasLayerRestore.h"
#include "ui/frame/ShowMrecGUI.h"

namespace clackrun {

class RectTransform;
class ScrollRect;
class StageSystem;
class StageTeleportEntry;
class TeleportCard;
class TeleportPoint;
class TeleportPointRegistry;
class TeleportSystem;
class Transform;
class WinsSystem;
class WorldContext;

class TeleportGUI final : public ShowMrecGUI, public CanvasLayerRestore {
public:
    static void Describe(Type<TeleportGUI>& type);

    // One stage as the list shows it.
    struct ResolvedOption {
        TeleportPoint* Point = nullptr;
        std::string StageId;
        std::string Label;
        std::string WinsCostAmount;  // whole Wins as decimal text
        int RequiredAds = 0;
        bool Interactable = true;
    };

    void Open() override;
    void Close() override;
    std::string Location() const override { return "teleport"; }

    void OnEnable() override;
    void OnDisable() override;

    void BindWorld(WorldContext* world);
    void RebuildCards();
    void RefreshCards();
    void LogRuntimeLinks();
    // world id (or "world") + "/teleport/" + the trimmed stage id (or "stage").
    std::string BuildRewardedAdLocation(const std::string& stageId) const;

    const std::vector<ResolvedOption>& Options() const { return resolvedOptions; }
    const std::vector<Ref<TeleportCard>>& Cards() const { return spawnedCards; }
    bool IsProcessingTeleportAction() const { return isProcessingTeleportAction; }
    bool IsShowingRewardedAd() const { return showingRewardedAd; }

    // The card handlers, as a tap calls them.
    void HandleWinsButtonClicked(TeleportCard& card);
    void HandleAdsClicked(TeleportCard& card);

    Ref<ScrollRect> scrollRect;
    Ref<Transform> contentRoot;
    Ref<TeleportCard> buttonTemplate;  // hidden; copied once per stage
    int scrollSettleFrames = 2;
    bool debugLog = false;
    float teleportAfterCloseDelaySeconds = 0.08f;  // real seconds between the close and the jump

private:
    void BuildResolvedOptions();
    void EnsureSpawnedCount();
    TeleportCard& SpawnCard();
    void BindCardEvents(TeleportCard& card);
    void SubscribeSystems();
    void UnsubscribeSystems();
    void HandleActiveWorldChanged(WorldContext* world);
    void HandleAdsChanged(int count);
    void HandleWinsChanged(BigNumber wins);
    // What was paid for a jump, to give back when it does not start.
    struct Payment {
        BigNumber wins;
        int adCredits = 0;
        void Refund() const;
    };
    void StartCloseThenTeleport(TeleportCard& card, Payment paid);
    Routine CloseThenTeleportRoutine(Ref<TeleportSystem> system, Ref<TeleportPoint> point, std::string worldId,
                                     std::string stageId, Payment paid);
    std::string GetStageId(TeleportCard& card) const;
    void RestoreCanvasInputState();
    void RestoreAfterRewardedAd();
    Routine RestoreAfterAdNextFrames();
    Routine PrepareScrollAfterOpenRoutine();
    void PrepareScrollForOpen();
    void PrepareForOpen();

    Ref<StageSystem> stageSystem;
    Ref<TeleportSystem> teleportSystem;
    Ref<TeleportPointRegistry> teleportPointRegistry;
    Ref<WinsSystem> winsSystem;
    Ref<WinsSystem> subscribedWins;
    std::vector<const StageTeleportEntry*> visibleEntries;
    std::vector<ResolvedOption> resolvedOptions;
    std::vector<Ref<TeleportCard>> spawnedCards;
    int debugItemCount = 0;
    bool capturedInitialContentPosition = false;
    glm::vec2 initialContentAnchoredPosition{0};
    bool isProcessingTeleportAction = false;
    bool showingRewardedAd = false;
    bool closeRequested = false;  // from Close until the next Open
    RoutineHandle restoreAfterAdRoutine;
};

}  // namespace clackrun
