/*
 * Runs the trail shop screen: it lists the shop's trails, clones one card per trail and binds the
 * cards again when a service reports a change. Opening subscribes to the services, fills the
 * cards, starts the transition and, after some frames of layout, scrolls to the preferred card.
 * trailItems and spawnedCards run in parallel, so an index into one is used for the other.
 * RebuildCards and RefreshCards call each other: a count mismatch leads to a rebuild, and a
 * rebuild ends in a refresh. OnDisable drops the subscriptions, and the next OnEnable or Open
 * takes them again.
 */
#include "TrailsGUI.h"

#include <algorithm>

#include "app/save/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/trail/TrailData.h"
#include "gameplay/trail/TrailSystem.h"
#include "ui/frame/UIGuiTransitionRuntime.h"

namespace clackrun {

void TrailsGUI::Describe(Type<TrailsGUI>& type) {
    using G = TrailsGUI;
    type.Base<ShowMrecGUI>()
        .Field("trailSystem", &G::trailSystem)
        .Field("winsSystem", &G::winsSystem)
        .Field("saveSystem", &G::saveSystem)
        .Field("saveImmediatelyAfterAction", &G::saveImmediatelyAfterAction)
        .Field("scrollRect", &G::scrollRect)
        .Field("contentRoot", &G::contentRoot)
        .Field("itemCardTemplate", &G::itemCardTemplate)
        .Field("rebuildOnOpen", &G::rebuildOnOpen)
        .Field("resetScrollOnOpen", &G::resetScrollOnOpen)
        .Field("scrollToEquippedOnOpen", &G::scrollToEquippedOnOpen)
        .Field("scrollSettleFrames", &G::scrollSettleFrames)
        .Field("rewardedAdLocation", &G::rewardedAdLocation);
    DescribeCanvasLayer(type);
    type.Field("debugLog", &G::debugLog)
        .Action("ResolveSystems", &G::ResolveSystems)
        .Action("Use Runtime GUI Defaults", &G::UseRuntimeDefaults)
        .Action("Rebuild Cards", &G::RebuildCards);
}

// The cards are filled before the screen shows. Scrolling is left to a routine because it needs
// card rects that layout has settled.
void TrailsGUI::Open() {
    PrepareForOpen();
    OpenWithMrec();
    RestoreLayerAfterAction(*this);
    UIGuiTransitionRuntime::PlayOpen(this);
    StartRoutine(PrepareScrollAfterOpenRoutine());
}

void TrailsGUI::Close() {
    // The callback may run after the closing animation, so it tests this Ref before touching the
    // screen.
    Ref<TrailsGUI> self(this);
    bool animating = UIGuiTransitionRuntime::TryClose(this, [self] {
        if (self) self->CloseWithMrec();
    });
    // With no animation to wait for, the screen closes at once.
    if (!animating) CloseWithMrec();
}

void TrailsGUI::PrepareForOpen() {
    ResolveAndSubscribeSystems();
    // Captured once, on the first open and before the scroll code moves the content. A later
    // capture could record a scrolled position as the start.
    if (!capturedInitialContentPosition) {
        if (RectTransform* content = ScrollContent()) {
            initialContentAnchoredPosition = content->AnchoredPosition();
            capturedInitialContentPosition = true;
        }
    }
    if (rebuildOnOpen) RebuildCards();
    RefreshCards();
}

// Events raised while the screen was disabled were missed, so the cards are refreshed right after
// subscribing again.
void TrailsGUI::OnEnable() {
    ResolveAndSubscribeSystems();
    RefreshCards();
    RestoreLayerAfterAction(*this);
}

void TrailsGUI::OnDisable() {
    StopRestoreLayerRoutine(*this);
    RestoreCanvasLayerState();
    UnsubscribeSystems();
}

void TrailsGUI::Initialize(TrailSystem* trail, WinsSystem* wins) {
    // Clears the subscribed flag along with the old handlers; otherwise SubscribeSystems would
    // return early and the new services would go unheard.
    UnsubscribeSystems();
    trailSystem = trail ? trail : TrailSystem::Ins();
    winsSystem = wins ? wins : WinsSystem::Ins();
    saveSystem = SaveSystem::Ins();
    SubscribeSystems();
    RebuildCards();
}

void TrailsGUI::ResolveSystems() {
    if (!trailSystem) trailSystem = TrailSystem::Ins();
    if (!winsSystem) winsSystem = WinsSystem::Ins();
    if (!saveSystem) saveSystem = SaveSystem::Ins();
}

// Leaves scrollSettleFrames, rewardedAdLocation and the scene references as they are.
void TrailsGUI::UseRuntimeDefaults() {
    saveImmediatelyAfterAction = true;
    rebuildOnOpen = true;
    resetScrollOnOpen = true;
    scrollToEquippedOnOpen = true;
    ResolveSystems();
}

// Remembers the services it subscribed to apart from the public fields. Those fields can be
// reassigned, and UnsubscribeSystems must still remove the handlers from the old objects.
void TrailsGUI::SubscribeSystems() {
    if (subscribed) return;
    if (TrailSystem* trail = trailSystem.Get()) {
        trail->EquippedTrailChanged.AddOnce(*this, &TrailsGUI::HandleTrailChanged);
        trail->OwnedTrailChanged.AddOnce(*this, &TrailsGUI::HandleTrailChanged);
        subscribedTrail = trail;
    }
    if (WinsSystem* wins = winsSystem.Get()) {
        wins->WinsChanged.AddOnce(*this, &TrailsGUI::HandleWinsChanged);
        subscribedWins = wins;
    }
    if (SaveSystem* save = saveSystem.Get()) {
        save->Loaded.AddOnce(*this, &TrailsGUI::HandleSaveChanged);
        save->DataChanged.AddOnce(*this, &TrailsGUI::HandleSaveChanged);
        subscribedSave = save;
    }
    AdsSystem::OnUpdateWatchCount.AddOnce(*this, &TrailsGUI::HandleWatchCountChanged);
    // Set even if a service was null. That service gets its handlers on a later
    // ResolveAndSubscribeSystems, which unsubscribes first and so passes the early return.
    subscribed = true;
}

void TrailsGUI::UnsubscribeSystems() {
    if (!subscribed) return;
    if (TrailSystem* trail = subscribedTrail.Get()) {
        trail->EquippedTrailChanged.Remove(*this, &TrailsGUI::HandleTrailChanged);
        trail->OwnedTrailChanged.Remove(*this, &TrailsGUI::HandleTrailChanged);
    }
    if (WinsSystem* wins = subscribedWins.Get()) wins->WinsChanged.Remove(*this, &TrailsGUI::HandleWinsChanged);
    if (SaveSystem* save = subscribedSave.Get()) {
        save->Loaded.Remove(*this, &TrailsGUI::HandleSaveChanged);
        save->DataChanged.Remove(*this, &TrailsGUI::HandleSaveChanged);
    }
    AdsSystem::OnUpdateWatchCount.Remove(*this, &TrailsGUI::HandleWatchCountChanged);
    subscribedTrail.Reset();
    subscribedWins.Reset();
    subscribedSave.Reset();
    subscribed = false;
}

void TrailsGUI::ResolveAndSubscribeSystems() {
    UnsubscribeSystems();
    ResolveSystems();
    SubscribeSystems();
}

// The value sent with the event is ignored here and in the handlers below, because RefreshCards
// reads current state from the services.
void TrailsGUI::HandleTrailChanged(std::string) {
    RefreshCards();
}

void TrailsGUI::HandleWinsChanged(BigNumber) {
    RefreshCards();
}

void TrailsGUI::HandleSaveChanged(SaveData&) {
    RefreshCards();
}

void TrailsGUI::HandleWatchCountChanged(int) {
    RefreshCards();
    RestoreLayerAfterAction(*this);
}

void TrailsGUI::ListTrails() {
    trailItems.clear();
    if (TrailSystem* trail = trailSystem.Get()) trail->GetTrailDatas(&trailItems);
    // Walks from the back so that an erase shifts only entries already checked. With [A, null, B]
    // the null at 1 goes after B was checked, and A at 0 is still to come.
    for (size_t i = trailItems.size(); i-- > 0;) {
        if (!trailItems[i] || !trailItems[i]->ShowInShop()) trailItems.erase(trailItems.begin() + static_cast<long>(i));
    }
}

void TrailsGUI::RefreshCards() {
    ResolveSystems();
    if (!trailSystem) return;
    ListTrails();
    if (debugLog) {
        Log::Info("[TrailsGUI] Refresh cards. Spawned={}, Items={}.", spawnedCards.size(), trailItems.size());
    }
    // The rebuild makes one card per listed trail and then calls back here, where the counts match
    // and the cards are bound. Without a template or content root no rebuild is possible, so the
    // existing cards are bound as far as the list reaches.
    if (spawnedCards.size() != trailItems.size() && itemCardTemplate && contentRoot) {
        RebuildCards();
        return;
    }
    for (size_t i = 0; i < spawnedCards.size(); ++i) {
        TrailCard* card = spawnedCards[i].Get();
        if (!card) continue;
        // Cards are matched to trails by position, not by ID, so a change in catalog order simply
        // rebinds them. A card past the end of the list is given null.
        card->Bind(i < trailItems.size() ? trailItems[i] : nullptr, trailSystem.Get(), rewardedAdLocation);
    }
}

void TrailsGUI::RebuildCards() {
    ResolveSystems();
    if (!trailSystem || !contentRoot || !itemCardTemplate) {
        if (debugLog) {
            Log::Warning(
                "[TrailsGUI] Cannot rebuild cards because TrailSystem, ContentRoot, or ItemCardTemplate is missing.");
        }
        return;
    }
    ListTrails();
    if (debugLog) Log::Info("[TrailsGUI] Rebuild cards. Trail items={}.", trailItems.size());
    for (const Ref<TrailCard>& card : spawnedCards) {
        // The template must survive, since the new cards are copied from it below.
        if (!card || card == itemCardTemplate) continue;
        card->ActionCompleted.RemoveAll(*this);
        // Hidden and taken out of the content root before Destroy, so the old card takes no space
        // among the new ones.
        card->Owner().SetActive(false);
        card->GetTransform().SetParent(nullptr);
        SceneObject::Destroy(card->Owner());
    }
    spawnedCards.clear();
    // The template itself must not show as a card. Copies are switched on one by one below, after
    // they are named.
    itemCardTemplate->Owner().SetActive(false);
    for (size_t i = 0; i < trailItems.size(); ++i) {
        SceneObject& copy = SceneObject::Instantiate(itemCardTemplate->Owner(), contentRoot.Get());
        copy.SetName("Trail" + std::to_string(i));
        copy.SetActive(true);
        TrailCard* card = copy.GetComponent<TrailCard>();
        card->ActionCompleted.Add(
            *this, [this](TrailCard& c, const TrailCard::ActionResult& r) { HandleCardActionCompleted(c, r); });
        spawnedCards.emplace_back(card);
    }
    // The new cards hold no trail until this call binds them.
    RefreshCards();
}

void TrailsGUI::HandleCardActionCompleted(TrailCard&, const TrailCard::ActionResult& result) {
    // Saves before the refresh, and only for a successful action. A failed one can still ask for a
    // refresh below.
    if (result.Success() && saveImmediatelyAfterAction && saveSystem) saveSystem->SaveIfDirty();
    if (result.ShouldRefresh()) RefreshCards();
    RestoreLayerAfterAction(*this);
}

// Reads the list left by the last ListTrails. A worn trail that the shop does not list finds no
// match, so the first owned trail in the list is taken instead. IDs are compared without regard to
// case, and the equipped ID is trimmed first.
int TrailsGUI::FindPreferredCardIndex() const {
    TrailSystem* trail = trailSystem.Get();
    if (!trail) return -1;
    std::string_view equipped = Strings::Trim(trail->EquippedTrailId());
    if (!equipped.empty()) {
        for (size_t i = 0; i < trailItems.size(); ++i) {
            if (trailItems[i] && Strings::EqualsIgnoreCase(trailItems[i]->ID, equipped)) return static_cast<int>(i);
        }
    }
    for (size_t i = 0; i < trailItems.size(); ++i) {
        if (trailItems[i] && trail->IsOwned(trailItems[i]->ID)) return static_cast<int>(i);
    }
    return -1;
}

Routine TrailsGUI::PrepareScrollAfterOpenRoutine() {
    // Zero or a negative setting still waits one frame, so the new cards get a layout pass before
    // they are measured.
    int frames = std::max(1, scrollSettleFrames);
    for (int i = 0; i < frames; ++i) {
        co_await Wait::NextFrame();
        ForceScrollLayout();
    }
    PrepareScrollForOpen();
}

// Prefers the scroll rect's own content and falls back to the card parent, so the result can be
// null when neither is set.
RectTransform* TrailsGUI::ScrollContent() const {
    if (scrollRect && scrollRect->content) return scrollRect->content.Get();
    return contentRoot ? contentRoot->Owner().GetComponent<RectTransform>() : nullptr;
}

RectTransform* TrailsGUI::ScrollViewport() const {
    if (!scrollRect) return nullptr;
    if (RectTransform* viewport = scrollRect->Viewport()) return viewport;
    return scrollRect->Owner().GetComponent<RectTransform>();
}

// Leftover velocity would carry the content away from the position the open code sets.
void TrailsGUI::StopScrollMovement() {
    if (!scrollRect) return;
    scrollRect->StopMovement();
    scrollRect->SetVelocity(glm::vec2(0));
}

void TrailsGUI::ForceScrollLayout() {
    RectTransform::Invalidate();
    if (RectTransform* content = ScrollContent()) LayoutGroup::Rebuild(content->Owner());
    if (RectTransform* viewport = ScrollViewport()) LayoutGroup::Rebuild(viewport->Owner());
    RectTransform::Invalidate();
}

// Touches only the axes that scroll; the other coordinate keeps its present value.
void TrailsGUI::RestoreInitialContentPosition(RectTransform& content) {
    if (!capturedInitialContentPosition || !scrollRect) return;
    glm::vec2 at = content.AnchoredPosition();
    if (scrollRect->horizontal) at.x = initialContentAnchoredPosition.x;
    if (scrollRect->vertical) at.y = initialContentAnchoredPosition.y;
    content.SetAnchoredPosition(at);
}

// Scrolls so the card's top edge meets the top of the view, as far as the content's length allows.
// Returns false without moving anything if a rect is missing, which lets callers fall back.
bool TrailsGUI::AlignCardToTop(RectTransform* content, RectTransform* viewport, RectTransform* card) {
    if (!content || !viewport || !card || !scrollRect) return false;
    glm::vec2 at = content->AnchoredPosition();
    if (scrollRect->vertical) {
        // Both top edges in canvas units, then into the content's own units.
        float scale = content->Placement().scale.y;
        // Guards the division below when the content is scaled to zero.
        if (scale <= 0) scale = 1;
        // With the content top at 900, the card top at 500 and scale 2, target is 200. The card
        // moves with the content, so the present scroll offset cancels out.
        float target = (content->CanvasRect().Max().y - card->CanvasRect().Max().y) / scale;
        float maxScroll = std::max(0.0f, content->Size().y - viewport->Size().y);
        // Content 1000 high in a 600 viewport scrolls at most 400, so a target of 500 becomes 400
        // and the last cards stop short of the top. Content shorter than the viewport gives 0.
        at.y = target < 0 ? 0 : std::min(target, maxScroll);
    }
    if (scrollRect->horizontal) at.x = capturedInitialContentPosition ? initialContentAnchoredPosition.x : 0;
    content->SetAnchoredPosition(at);
    RectTransform::Invalidate();
    return true;
}

// Unlike RestoreInitialContentPosition, this puts the vertical offset at 0 rather than at the
// captured value, matching the lower limit in AlignCardToTop.
void TrailsGUI::ContentToScrollStart(RectTransform& content) {
    glm::vec2 at = content.AnchoredPosition();
    if (scrollRect && scrollRect->horizontal)
        at.x = capturedInitialContentPosition ? initialContentAnchoredPosition.x : 0;
    if (scrollRect && scrollRect->vertical) at.y = 0;
    content.SetAnchoredPosition(at);
    RectTransform::Invalidate();
}

void TrailsGUI::ResetScrollToFirstItem() {
    RectTransform* content = ScrollContent();
    RectTransform* viewport = ScrollViewport();
    if (!content || !viewport) return;
    RestoreInitialContentPosition(*content);
    RectTransform::Invalidate();
    RectTransform* first = nullptr;
    for (const Ref<TrailCard>& card : spawnedCards) {
        // Destroyed or hidden cards are passed over, since their rects say nothing about where the
        // visible list begins.
        if (card && card->Owner().ActiveInHierarchy()) {
            first = card->Owner().GetComponent<RectTransform>();
            break;
        }
    }
    if (!first || !AlignCardToTop(content, viewport, first)) ContentToScrollStart(*content);
}

// Tries the preferred card first and the top of the list second. With both scroll options off the
// content stays where it was. Movement is stopped at both ends so no earlier fling survives the
// repositioning.
void TrailsGUI::PrepareScrollForOpen() {
    if (!scrollRect) return;
    StopScrollMovement();
    ForceScrollLayout();
    bool focused = false;
    if (trailSystem && !spawnedCards.empty() && scrollToEquippedOnOpen) {
        int index = FindPreferredCardIndex();
        RectTransform* content = ScrollContent();
        RectTransform* viewport = ScrollViewport();
        // The index comes from trailItems, and spawnedCards can be shorter when a rebuild was not
        // possible, so it is checked against the cards too.
        if (index >= 0 && static_cast<size_t>(index) < spawnedCards.size() && spawnedCards[index] && content &&
            viewport) {
            if (RectTransform* card = spawnedCards[index]->Owner().GetComponent<RectTransform>()) {
                RestoreInitialContentPosition(*content);
                RectTransform::Invalidate();
                focused = AlignCardToTop(content, viewport, card);
            }
        }
    }
    if (!focused && resetScrollOnOpen) ResetScrollToFirstItem();
    StopScrollMovement();
    RectTransform::Invalidate();
}

}  // namespace clackrun
