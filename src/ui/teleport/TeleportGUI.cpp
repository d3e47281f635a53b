/*
 * Turns the active world's teleport entries into cards and carries a tap from payment to the jump.
 * Entries become resolvedOptions, and card i shows option i, so the two vectors are tied by index
 * alone. Rebuilding replaces the cards and leaves them unfilled; refreshing reads the entries
 * again and binds them, so the callers here do both in that order. A tap takes its price first and
 * passes a Payment on; whoever holds it must start the jump or refund it. The last step runs as a
 * routine on the teleport system, since this screen closes before the jump.
 */
#include "TeleportGUI.h"

#include <algorithm>

#include "app/AppManager.h"
#include "app/world/WorldContext.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/stage/StageDefinition.h"
#include "gameplay/stage/StageSystem.h"
#include "gameplay/teleport/TeleportPoint.h"
#include "gameplay/teleport/TeleportPointRegistry.h"
#include "gameplay/teleport/TeleportSystem.h"
#include "publisher/analytics/FirebaseLogger.h"
#include "ui/frame/UIGuiTransitionRuntime.h"
#include "ui/teleport/TeleportCard.h"

namespace clackrun {

namespace {

// Gives a payment back unless dismissed; it also runs when the routine holding
// it dies with its object.
struct RefundUnlessStarted {
    // Empty means dismissed. The struct can be copied, and each copy would pay back on its own, so
    // keep it as one local.
    std::function<void()> refund;
    ~RefundUnlessStarted() {
        if (refund) refund();
    }
};

}  // namespace

void TeleportGUI::Describe(Type<TeleportGUI>& type) {
    using G = TeleportGUI;
    type.Base<ShowMrecGUI>()
        .Field("scrollRect", &G::scrollRect)
        .Field("contentRoot", &G::contentRoot)
        .Field("buttonTemplate", &G::buttonTemplate)
        .Field("scrollSettleFrames", &G::scrollSettleFrames);
    DescribeCanvasLayer(type);
    type.Field("debugLog", &G::debugLog)
        .Field("teleportAfterCloseDelaySeconds", &G::teleportAfterCloseDelaySeconds)
        .Action("Rebuild Cards", &G::RebuildCards)
        .Action("Log Runtime Links", &G::LogRuntimeLinks);
}

// Gives back only the parts above zero, so the empty Payment of a free jump changes nothing.
// Credits are added to the pool's count at this moment: with 1 in the pool and 3 paid, it is set
// to 4. Nothing records that a refund was made, so a second call would pay again.
void TeleportGUI::Payment::Refund() const {
    if (BigNumber::Zero() < wins) {
        if (WinsSystem* system = WinsSystem::Ins()) system->AddWins(wins);
    }
    if (adCredits > 0) AdsSystem::SetWatchCount(AdsSystem::WatchCount() + adCredits);
}

// Null clears the world's systems but not winsSystem, which does not come from the world.
// Subscriptions are left alone; a caller that changes worlds has to move them itself.
void TeleportGUI::BindWorld(WorldContext* world) {
    stageSystem = world ? world->StageSystem() : nullptr;
    teleportSystem = world ? world->TeleportSystem() : nullptr;
    teleportPointRegistry = teleportSystem ? teleportSystem->GetTeleportPointRegistry() : nullptr;
    winsSystem = WinsSystem::Ins();
}

void TeleportGUI::Open() {
    // Cleared first, or an ad reward arriving after this open would still be refunded as if the
    // player had left.
    closeRequested = false;
    PrepareForOpen();
    OpenWithMrec();
    RestoreLayerAfterAction(*this);
    UIGuiTransitionRuntime::PlayOpen(this);
    // New cards have no settled layout yet, so the scroll position is set some frames later.
    StartRoutine(PrepareScrollAfterOpenRoutine());
}

void TeleportGUI::Close() {
    // Raised before the closing animation, during which the screen is still enabled: an ad reward
    // that lands in that time is refunded instead of starting a jump.
    closeRequested = true;
    Ref<TeleportGUI> self(this);
    // The callback may come after the screen is destroyed, hence the Ref. When TryClose returns
    // false no animation will call back, and the close is done directly below.
    bool animating = UIGuiTransitionRuntime::TryClose(this, [self] {
        if (self) self->CloseWithMrec();
    });
    if (!animating) CloseWithMrec();
}

void TeleportGUI::PrepareForOpen() {
    AppManager* app = AppManager::Ins();
    BindWorld(app ? app->ActiveWorld() : nullptr);
    // Captured only once, because on later opens the content may stand where the player last
    // scrolled it.
    if (!capturedInitialContentPosition && scrollRect && scrollRect->content) {
        initialContentAnchoredPosition = scrollRect->content->AnchoredPosition();
        capturedInitialContentPosition = true;
    }
    RebuildCards();
    RefreshCards();
}

void TeleportGUI::OnEnable() {
    // The flag is normally lowered by the jump routine's last line. If that routine died with the
    // teleport system, the line never ran, and without this reset the cards would stay dead to
    // taps.
    isProcessingTeleportAction = false;
    RestoreCanvasInputState();
    AppManager::ActiveWorldChanged.AddOnce(*this, &TeleportGUI::HandleActiveWorldChanged);
    AppManager* app = AppManager::Ins();
    BindWorld(app ? app->ActiveWorld() : nullptr);
    SubscribeSystems();
    RebuildCards();
    RefreshCards();
    RestoreLayerAfterAction(*this);
}

// The pending clean-up after an ad is stopped before the world is unbound, so it cannot refresh
// cards on a disabled screen.
void TeleportGUI::OnDisable() {
    showingRewardedAd = false;
    if (restoreAfterAdRoutine) StopRoutine(restoreAfterAdRoutine);
    restoreAfterAdRoutine.Reset();
    StopRestoreLayerRoutine(*this);
    RestoreCanvasLayerState();
    AppManager::ActiveWorldChanged.Remove(*this, &TeleportGUI::HandleActiveWorldChanged);
    UnsubscribeSystems();
    BindWorld(nullptr);
}

void TeleportGUI::SubscribeSystems() {
    AdsSystem::OnUpdateWatchCount.AddOnce(*this, &TeleportGUI::HandleAdsChanged);
    if (winsSystem) {
        winsSystem->WinsChanged.AddOnce(*this, &TeleportGUI::HandleWinsChanged);
        // Kept apart from winsSystem, which BindWorld can replace while the handler is still
        // attached to the earlier object. Unsubscribing goes through this one.
        subscribedWins = winsSystem;
    }
}

void TeleportGUI::UnsubscribeSystems() {
    AdsSystem::OnUpdateWatchCount.Remove(*this, &TeleportGUI::HandleAdsChanged);
    if (subscribedWins) subscribedWins->WinsChanged.Remove(*this, &TeleportGUI::HandleWinsChanged);
    subscribedWins.Reset();
}

// With a null world the option list comes out empty, so the rebuild removes the old world's cards
// and spawns none.
void TeleportGUI::HandleActiveWorldChanged(WorldContext* world) {
    UnsubscribeSystems();
    BindWorld(world);
    SubscribeSystems();
    if (IsActiveAndEnabled()) {
        RebuildCards();
        RefreshCards();
    }
}

void TeleportGUI::HandleAdsChanged(int) {
    RefreshCards();
    RestoreLayerAfterAction(*this);
}

void TeleportGUI::HandleWinsChanged(BigNumber) {
    RefreshCards();
}

// Builds the list from nothing on each call. Without a teleport system or registry it stays empty,
// which hides or removes the cards instead of leaving old prices on show.
void TeleportGUI::BuildResolvedOptions() {
    resolvedOptions.clear();
    if (!teleportSystem || !teleportPointRegistry) {
        debugItemCount = 0;
        return;
    }
    teleportPointRegistry->GetVisibleEntries(&visibleEntries);
    for (const StageTeleportEntry* entry : visibleEntries) {
        // A skipped entry leaves no gap: if the second of three has no destination, the third
        // becomes option 1 and goes to card 1.
        if (!entry || !entry->Stage() || !entry->DestinationPoint()) continue;
        StageDefinition* stage = entry->Stage();
        resolvedOptions.push_back({entry->DestinationPoint(), stage->StageId(), stage->DisplayName(),
                                   std::to_string(entry->WinsCost()), entry->RequiredAds(), true});
    }
    debugItemCount = static_cast<int>(resolvedOptions.size());
    if (debugLog) Log::Info("[TeleportGUI] Built {} teleport items from TeleportPointRegistry.", debugItemCount);
}

void TeleportGUI::RebuildCards() {
    BuildResolvedOptions();
    if (!contentRoot || !buttonTemplate) {
        Log::Error("[TeleportGUI] Missing Content Root or Button Template.");
        return;
    }
    // The template is spared because the new copies are made from it. Handlers come off first;
    // then the card is hidden and detached, so the content no longer holds it whenever the
    // destruction takes effect.
    for (const Ref<TeleportCard>& card : spawnedCards) {
        if (!card || card == buttonTemplate) continue;
        card->WinsClicked.RemoveAll(*this);
        card->AdsClicked.RemoveAll(*this);
        card->Owner().SetActive(false);
        card->GetTransform().SetParent(nullptr);
        SceneObject::Destroy(card->Owner());
    }
    spawnedCards.clear();
    buttonTemplate->Owner().SetActive(false);
    for (size_t i = 0; i < resolvedOptions.size(); ++i) SpawnCard();
}

TeleportCard& TeleportGUI::SpawnCard() {
    SceneObject& copy = SceneObject::Instantiate(buttonTemplate->Owner(), contentRoot.Get());
    // Named by its index at spawn time, so the first card is "Stage0". The copy starts hidden like
    // the template and has to be switched on.
    copy.SetName("Stage" + std::to_string(spawnedCards.size()));
    copy.SetActive(true);
    TeleportCard& card = *copy.GetComponent<TeleportCard>();
    BindCardEvents(card);
    spawnedCards.emplace_back(&card);
    return card;
}

void TeleportGUI::BindCardEvents(TeleportCard& card) {
    card.WinsClicked.AddOnce(*this, &TeleportGUI::HandleWinsButtonClicked);
    card.AdsClicked.AddOnce(*this, &TeleportGUI::HandleAdsClicked);
}

// Only adds cards. With 3 cards and 5 options it spawns two; with 5 cards and 3 options it does
// nothing, and RefreshCards hides the last two.
void TeleportGUI::EnsureSpawnedCount() {
    if (!contentRoot || !buttonTemplate) return;
    buttonTemplate->Owner().SetActive(false);
    while (spawnedCards.size() < resolvedOptions.size()) SpawnCard();
}

void TeleportGUI::RefreshCards() {
    BuildResolvedOptions();
    EnsureSpawnedCount();
    for (size_t i = 0; i < spawnedCards.size(); ++i) {
        TeleportCard* card = spawnedCards[i].Get();
        if (!card) continue;
        bool listed = i < resolvedOptions.size();
        card->Owner().SetActive(listed);
        if (!listed) continue;
        const ResolvedOption& option = resolvedOptions[i];
        // The closing true is shouldCloseAfterTeleport. The location is built from the option's
        // stage id, not from the label the player sees.
        card->Bind(option.Point, option.Label, option.WinsCostAmount, option.RequiredAds,
                   BuildRewardedAdLocation(option.StageId), winsSystem.Get(), option.Interactable, true);
    }
}

// For example, world id "  second " and stage id " s3 " give "second/teleport/s3"; with no stage
// system and a blank stage id the result is "world/teleport/stage".
std::string TeleportGUI::BuildRewardedAdLocation(const std::string& stageId) const {
    std::string world = stageSystem ? std::string(Strings::Trim(stageSystem->WorldId())) : std::string();
    if (world.empty()) world = "world";
    std::string stage(Strings::Trim(stageId));
    if (stage.empty()) stage = "stage";
    return world + "/teleport/" + stage;
}

void TeleportGUI::LogRuntimeLinks() {
    auto name = [](const Component* c) { return c ? c->Owner().Name() : std::string("NULL"); };
    Log::Info("[TeleportGUI] stageSystem={}, teleport={}, registry={}, wins={}, itemCount={}.", name(stageSystem.Get()),
              name(teleportSystem.Get()), name(teleportPointRegistry.Get()), name(winsSystem.Get()), debugItemCount);
}

void TeleportGUI::HandleWinsButtonClicked(TeleportCard& card) {
    // Checked before any spending, so a tap during a pending jump, or in a world without a
    // teleport system, costs nothing.
    if (!teleportSystem || isProcessingTeleportAction) return;
    BigNumber cost = card.WinsCost();
    // Tested ahead of TrySpend so that a free jump works even without a WinsSystem, and carries an
    // empty Payment.
    if (cost <= BigNumber::Zero()) {
        StartCloseThenTeleport(card, {});
    } else if (winsSystem && winsSystem->TrySpend(cost)) {
        StartCloseThenTeleport(card, {cost, 0});
    } else {
        // The spend was refused, so the cards are bound again to show what the balance now allows.
        RefreshCards();
    }
}

void TeleportGUI::HandleAdsClicked(TeleportCard& card) {
    int required = card.RequiredAds();
    if (required <= 0 || isProcessingTeleportAction || showingRewardedAd) return;
    AdsSystem* ads = AdsSystem::Ins();
    if (!ads) {
        Log::Error("[TeleportGUI] AdsSystem is missing.");
        return;
    }
    // Raised before SpendAds, so that an end callback made from inside that call would still have
    // the last word.
    showingRewardedAd = true;
    RestoreCanvasInputState();
    RefreshCards();
    Ref<TeleportGUI> self(this);
    Ref<TeleportCard> chosen(card);
    ads->SpendAds(
        *this, required, card.RewardedAdLocation(),
        [self, chosen, required] {
            // Records the credits this jump used; no Wins are involved.
            Payment paid{BigNumber::Zero(), required};
            // The player has left the screen, or its list changed, while the ad ran:
            // nothing starts, so nothing is taken.
            if (!self || !chosen || !self->IsActiveAndEnabled() || self->closeRequested) {
                paid.Refund();
                return;
            }
            // Wins buttons are not blocked while an ad runs, so another jump may already be
            // pending here. StartCloseThenTeleport then refunds these credits.
            self->StartCloseThenTeleport(*chosen, paid);
        },
        [self](bool) {
            // The bool is ignored: input has to come back however the ad ended. The flag falls
            // even on a hidden screen, while the visual repair waits for an enabled one with a
            // teleport system.
            if (!self) return;
            self->showingRewardedAd = false;
            if (self->IsActiveAndEnabled() && self->teleportSystem) {
                self->RestoreAfterRewardedAd();
                self->RefreshCards();
            }
        });
}

// Looks the card up by position, relying on card i showing option i. A card outside the list falls
// back to its own stage, or to an empty id.
std::string TeleportGUI::GetStageId(TeleportCard& card) const {
    for (size_t i = 0; i < spawnedCards.size(); ++i) {
        if (spawnedCards[i].Get() == &card && i < resolvedOptions.size()) return resolvedOptions[i].StageId;
    }
    return card.Stage() ? card.Stage()->StageId() : std::string();
}

// Takes over the payment. Each refusal below must refund before it returns, because the routine's
// own guard does not exist yet.
void TeleportGUI::StartCloseThenTeleport(TeleportCard& card, Payment paid) {
    if (isProcessingTeleportAction || !teleportSystem) {
        paid.Refund();
        return;
    }
    TeleportPoint* point = card.GetTeleportPoint();
    if (!point) {
        Log::Error("[TeleportGUI] Selected teleport card has no destination point.");
        paid.Refund();
        return;
    }
    if (!teleportSystem->Owner().ActiveInHierarchy()) {
        paid.Refund();
        return;
    }
    // Both ids are copied as text now: closing disables the screen, which clears stageSystem
    // before the event is logged.
    std::string stageId = GetStageId(card);
    std::string worldId = stageSystem ? stageSystem->WorldId() : std::string();
    teleportSystem->StartRoutine(CloseThenTeleportRoutine(teleportSystem, point, worldId, stageId, paid));
}

Routine TeleportGUI::CloseThenTeleportRoutine(Ref<TeleportSystem> system, Ref<TeleportPoint> point, std::string worldId,
                                              std::string stageId, Payment paid) {
    // The screen may be destroyed during the waits. Members are therefore read before the first
    // co_await, and after it only locals, parameters and this checked Ref are used.
    Ref<TeleportGUI> self(this);
    RefundUnlessStarted refund{[paid] { paid.Refund(); }};
    float delay = std::max(0.0f, teleportAfterCloseDelaySeconds);
    bool debug = debugLog;
    isProcessingTeleportAction = true;
    RestoreCanvasInputState();
    // Closes directly, without the animation that Close would try first.
    CloseWithMrec();
    co_await Wait::NextFrame();
    if (delay > 0) co_await Wait::RealSeconds(delay);
    // If the system or the point died during the wait, the test fails without a call, and the
    // guard refunds as the routine ends.
    if (system && point && system->TeleportToPoint(point.Get(), TeleportReason::StageSelection)) {
        refund.refund = nullptr;
        if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
            logger->LogEvent("teleport", std::vector<AnalyticsParameter>{{"world_id", worldId}, {"stage_id", stageId}});
        }
    } else if (debug) {
        Log::Warning("[TeleportGUI] Teleport request failed for world '{}', stage '{}'.", worldId, stageId);
    }
    if (self) self->isProcessingTeleportAction = false;
}

void TeleportGUI::RestoreCanvasInputState() {
    UIGuiTransitionRuntime::RestoreRootCanvasGroup(this);
}

// Repairs the screen at once and again on the next two frames. Each CanvasGroup found under the
// screen is forced to full alpha and input, so one meant to stay dimmed would be opened too.
void TeleportGUI::RestoreAfterRewardedAd() {
    RestoreCanvasInputState();
    for (CanvasGroup* group : Owner().GetComponentsInChildren<CanvasGroup>(true)) {
        group->SetAlpha(1);
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    RestoreLayerAfterAction(*this);
    // A second ad may end while the first repair still runs; the older routine is stopped so that
    // only one is active.
    if (restoreAfterAdRoutine) StopRoutine(restoreAfterAdRoutine);
    restoreAfterAdRoutine.Reset();
    if (Owner().ActiveInHierarchy()) restoreAfterAdRoutine = StartRoutine(RestoreAfterAdNextFrames());
}

Routine TeleportGUI::RestoreAfterAdNextFrames() {
    for (int i = 0; i < 2; ++i) {
        co_await Wait::NextFrame();
        RestoreCanvasInputState();
        for (CanvasGroup* group : Owner().GetComponentsInChildren<CanvasGroup>(true)) {
            group->SetAlpha(1);
            group->interactable = true;
            group->blocksRaycasts = true;
        }
        RestoreLayerAfterAction(*this);
        RefreshCards();
    }
    // Drops the handle of a finished routine, so later code does not try to stop it.
    restoreAfterAdRoutine.Reset();
}

Routine TeleportGUI::PrepareScrollAfterOpenRoutine() {
    // At least one frame is waited: 0 or -3 becomes 1, and the default 2 gives two waits, each
    // with a layout rebuild.
    int frames = std::max(1, scrollSettleFrames);
    for (int i = 0; i < frames; ++i) {
        co_await Wait::NextFrame();
        LayoutGroup::RebuildAll();
    }
    PrepareScrollForOpen();
}

void TeleportGUI::PrepareScrollForOpen() {
    if (!scrollRect) return;
    LayoutGroup::RebuildAll();
    // An empty list keeps its position. Otherwise the captured start position is preferred, and
    // the normalized value is used only when none was captured.
    if (!resolvedOptions.empty() && scrollRect->content) {
        if (capturedInitialContentPosition) {
            scrollRect->content->SetAnchoredPosition(initialContentAnchoredPosition);
        } else {
            scrollRect->SetVerticalNormalizedPosition(1);
        }
    }
    // Comes after the positioning, so that leftover scroll motion cannot carry the list away
    // again.
    scrollRect->StopMovement();
    RectTransform::Invalidate();
}

}  // namespace clackrun
