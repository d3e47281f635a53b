#pragma once
// The trail shop: one card per trail the catalog lists for the shop, in
// catalog order, each bought with Wins, with rewarded-ad credits, or worn when
// owned. The screen keeps nothing but its cards and re-reads the trail
// service, the Wins balance and the ad-credit pool on every refresh; it opens
// with the worn trail's card at the top of the list.
//
// Made once from "GUI/TrailsGUI" and kept; the HUD's trails button opens it.
// While enabled it follows the trail, Wins, save and ad-credit events.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/numbers/BigNumber.h"
#include "ui/frame/CanvasLayerRestore.h"
#include "ui/frame/ShowMrecGUI.h"
#include "ui/shop/TrailCard.h"

namespace clackrun {

class RectTransform;
class SaveSystem;
class ScrollRect;
class TrailData;
class TrailSystem;
class Transform;
class WinsSystem;
struct SaveData;

class TrailsGUI final : public ShowMrecGUI, public CanvasLayerRestore {
public:
    static void Describe(Type<TrailsGUI>& type);

    void Open() override;
    void Close() override;
    std::string Location() const override { return "trail"; }

    void OnEnable() override;
    void OnDisable() override;

    // Takes these services (their singletons for null) instead of the lookup on enable.
    void Initialize(TrailSystem* trail, WinsSystem* wins);
    // Fills each unset service from its singleton.
    void ResolveSystems();
    void UseRuntimeDefaults();
    void RebuildCards();
    void RefreshCards();

    const std::vector<TrailData*>& TrailItems() const { return trailItems; }
    const std::vector<Ref<TrailCard>>& Cards() const { return spawnedCards; }
    // The worn trail's index in the list, else the first owned one's, else -1.
    int FindPreferredCardIndex() const;
    void PrepareScrollForOpen();

    Ref<TrailSystem> trailSystem;
    Ref<WinsSystem> winsSystem;
    Ref<SaveSystem> saveSystem;
    bool saveImmediatelyAfterAction = true;
    Ref<ScrollRect> scrollRect;
    Ref<Transform> contentRoot;
    Ref<TrailCard> itemCardTemplate;  // hidden; copied once per listed trail
    bool rebuildOnOpen = true;
    bool resetScrollOnOpen = true;
    bool scrollToEquippedOnOpen = true;
    int scrollSettleFrames = 2;  // at least 1
    std::string rewardedAdLocation = "get_trail_shop_lv1";
    bool debugLog = false;

private:
    void ListTrails();
    void SubscribeSystems();
    void UnsubscribeSystems();
    void ResolveAndSubscribeSystems();
    void PrepareForOpen();
    void HandleCardActionCompleted(TrailCard& card, const TrailCard::ActionResult& result);
    void HandleTrailChanged(std::string id);
    void HandleWinsChanged(BigNumber wins);
    void HandleSaveChanged(SaveData& data);
    void HandleWatchCountChanged(int count);
    Routine PrepareScrollAfterOpenRoutine();

    RectTransform* ScrollContent() const;
    RectTransform* ScrollViewport() const;
    void StopScrollMovement();
    void ForceScrollLayout();
    void RestoreInitialContentPosition(RectTransform& content);
    bool AlignCardToTop(RectTransform* content, RectTransform* viewport, RectTransform* card);
    void ContentToScrollStart(RectTransform& content);
    void ResetScrollToFirstItem();

    std::vector<TrailData*> trailItems;
    std::vector<Ref<TrailCard>> spawnedCards;
    bool subscribed = false;
    Ref<TrailSystem> subscribedTrail;
    Ref<WinsSystem> subscribedWins;
    Ref<SaveSystem> subscribedSave;
    bool capturedInitialContentPosition = false;
    glm::vec2 initialContentAnchoredPosition{0};
};

}  // namespace clackrun
