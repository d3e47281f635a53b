/*
 * Carries one gift offer from its items to its close. Show filters the items, resets the claim
 * state, aims the minimize transition, builds the cards and opens. A card's tap reaches
 * HandleCardClicked, which asks the gift system to claim; the reply either frees the cards or
 * starts Close. Close waits for the interstitial, FinishClose for the animation, and CloseWithMrec
 * comes last. The claimed, claiming and closing flags decide whether a tap counts, and the
 * callbacks hold a Ref to the popup so that a late reply finds nothing to do once it is gone.
 */
#include "ui/gifts/InterstitialGUI.h"

#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/gifts/FreeGiftSystem.h"
#include "publisher/ads/AdManager.h"
#include "ui/frame/UIGuiTransitionRuntime.h"
#include "ui/frame/UIMinimizeTransition.h"
#include "ui/gifts/InterstitialGiftCard.h"

namespace clackrun {

void InterstitialGUI::Describe(Type<InterstitialGUI>& type) {
    type.Base<ShowMrecGUI>()
        .Field("giftSystem", &InterstitialGUI::giftSystem)
        .Field("titleText", &InterstitialGUI::titleText)
        .Field("skinTitle", &InterstitialGUI::skinTitle)
        .Field("soundTitle", &InterstitialGUI::soundTitle)
        .Field("trailTitle", &InterstitialGUI::trailTitle)
        .Field("cardContentRoot", &InterstitialGUI::cardContentRoot)
        .Field("cardTemplate", &InterstitialGUI::cardTemplate)
        .Field("clearGeneratedItemsBeforeRebuild", &InterstitialGUI::clearGeneratedItemsBeforeRebuild)
        .Field("skinMinimizePoint", &InterstitialGUI::skinMinimizePoint)
        .Field("soundMinimizePoint", &InterstitialGUI::soundMinimizePoint)
        .Field("trailMinimizePoint", &InterstitialGUI::trailMinimizePoint)
        .Field("minimizeTransitionOverride", &InterstitialGUI::minimizeTransitionOverride)
        .Field("debugGiftType", &InterstitialGUI::debugGiftType)
        .Field("debugItemCount", &InterstitialGUI::debugItemCount)
        .Action("Resolve References", &InterstitialGUI::ResolveReferences);
    CanvasLayerRestore::DescribeCanvasLayer(type);
}

void InterstitialGUI::OnEnable() {
    ResolveReferences();
    // Arms OnDisable: one enable is answered by at most one NotifyGuiClosed.
    subscribed = true;
    ApplyCanvasLayerState(*this);
}

void InterstitialGUI::OnDisable() {
    StopRestoreLayerRoutine(*this);
    RestoreCanvasLayerState();
    // Cleared before the early return below, because Close refuses to run while this is set and
    // nothing else resets it.
    closing = false;
    if (!subscribed) return;
    subscribed = false;
    // OnEnable does not add these handlers back; RebuildCards does, which Show runs for each
    // offer.
    for (const Ref<InterstitialGiftCard>& card : cards) {
        if (card) card->Clicked.RemoveAll(*this);
    }
    if (FreeGiftSystem* system = giftSystem.Get()) system->NotifyGuiClosed();
}

void InterstitialGUI::Initialize(FreeGiftSystem* system) {
    // Falls back to the active system, unlike Show, which stores its argument as given; while the
    // stored one is null, taps are ignored.
    giftSystem = system ? system : FreeGiftSystem::Ins();
    ResolveReferences();
}

void InterstitialGUI::Show(InterstitialGiftType giftType, const std::vector<InterstitialGiftItemViewData>& items,
                           FreeGiftSystem* system) {
    giftSystem = system;
    activeGiftType = giftType;
    activeItems.clear();
    for (const InterstitialGiftItemViewData& item : items) {
        // An id of only spaces counts as none. The trimmed text is just for this test; the kept
        // item has its id unchanged.
        if (!Strings::Trim(item.ItemId).empty()) activeItems.push_back(item);
    }
    claimed = false;
    claiming = false;
    // The point and the cards are in place before Open, so the opening animation already belongs
    // to this offer.
    ConfigureMinimizePoint(giftType);
    RebuildCards();
    Open();
}

void InterstitialGUI::Open() {
    OpenWithMrec();
    UIGuiTransitionRuntime::PlayOpen(this);
}

void InterstitialGUI::Close() {
    // One close at a time: a second tap must not ask for a second interstitial.
    if (closing) return;
    // Stays set through the interstitial and the animation until OnDisable, and also blocks card
    // taps meanwhile.
    closing = true;
    Ref<InterstitialGUI> self(this);
    if (AdManager* ads = AdManager::Ins()) {
        ads->ShowFull("close_gift", [self] {
            if (InterstitialGUI* popup = self.Get()) popup->FinishClose();
        });
    } else {
        // Without an ad manager no callback would ever come, so the close goes on at once.
        FinishClose();
    }
}

void InterstitialGUI::FinishClose() {
    Ref<InterstitialGUI> self(this);
    bool animated = UIGuiTransitionRuntime::TryClose(this, [self] {
        if (InterstitialGUI* popup = self.Get()) popup->CloseWithMrec();
    });
    // When the transition does not take the close, its callback is not waited for.
    if (!animated) CloseWithMrec();
}

// Fills only the fields that are still empty, so references set beforehand win and the method can
// be called again at any stage.
void InterstitialGUI::ResolveReferences() {
    Transform* root = &GetTransform();
    if (!titleText) titleText = InterstitialGiftCard::FindChildComponent<Text>(root, "TXT_Title");
    if (!cardContentRoot) cardContentRoot = InterstitialGiftCard::FindChild(root, "GridPanel");
    if (!cardTemplate) {
        cardTemplate = InterstitialGiftCard::FindChildComponent<InterstitialGiftCard>(root, "FreeGift_Template");
    }
    auto point = [&](Ref<RectTransform>& field, std::string_view name) {
        if (!field) field = InterstitialGiftCard::FindChildComponent<RectTransform>(root, name);
    };
    point(skinMinimizePoint, "Minimize_Point_Skin");
    point(soundMinimizePoint, "Minimize_Point_Sound");
    point(trailMinimizePoint, "Minimize_Point_Trail");
    if (!minimizeTransitionOverride) minimizeTransitionOverride = Owner().GetComponent<UIMinimizeTransition>();
}

RectTransform* InterstitialGUI::GetMinimizePoint(InterstitialGiftType giftType) const {
    switch (giftType) {
        case InterstitialGiftType::Trail:
            return trailMinimizePoint.Get();
        case InterstitialGiftType::Sound:
            return soundMinimizePoint.Get();
        // Skin and None share this point, while GetTitle tells the two apart.
        default:
            return skinMinimizePoint.Get();
    }
}

std::string InterstitialGUI::GetTitle(InterstitialGiftType giftType) const {
    switch (giftType) {
        case InterstitialGiftType::Trail:
            return trailTitle;
        case InterstitialGiftType::Sound:
            return soundTitle;
        case InterstitialGiftType::Skin:
            return skinTitle;
        default:
            return "Free Gift";
    }
}

void InterstitialGUI::ConfigureMinimizePoint(InterstitialGiftType giftType) {
    ResolveReferences();
    RectTransform* point = GetMinimizePoint(giftType);
    // With no point for this kind the transition keeps the one it had.
    if (point && minimizeTransitionOverride) minimizeTransitionOverride->SetMinimizePoint(point);
}

void InterstitialGUI::RebuildCards() {
    ResolveReferences();
    debugGiftType = activeGiftType;
    // Written before the early return below, so it tells the items offered, not the cards built.
    debugItemCount = static_cast<int>(activeItems.size());
    if (Text* title = titleText.Get()) title->SetText(GetTitle(activeGiftType));
    if (clearGeneratedItemsBeforeRebuild) {
        // Only children named with the prefix go. The template is spared by address, whatever its
        // name.
        DestroyGeneratedChildren(cardContentRoot.Get(), cardTemplate ? &cardTemplate->Owner() : nullptr,
                                 GeneratedPrefix);
        cards.clear();
    }
    if (!cardContentRoot || !cardTemplate) return;
    // The template itself is never an offer; only its copies are switched on.
    cardTemplate->Owner().SetActive(false);
    for (const InterstitialGiftItemViewData& item : activeItems) {
        SceneObject& copy = SceneObject::Instantiate(cardTemplate->Owner(), cardContentRoot.Get());
        // Item "abc" becomes "FreeGiftItem_abc", the name by which the next rebuild recognises the
        // copy as its own.
        copy.SetName(GeneratedPrefix + item.ItemId);
        copy.SetActive(true);
        InterstitialGiftCard* card = copy.GetComponent<InterstitialGiftCard>();
        if (!card) continue;
        card->Clicked.RemoveAll(*this);
        card->Clicked.Add(*this, &InterstitialGUI::HandleCardClicked);
        card->Bind(item);
        cards.emplace_back(card);
    }
}

void InterstitialGUI::HandleCardClicked(InterstitialGiftCard& card) {
    FreeGiftSystem* system = giftSystem.Get();
    if (!system || claimed || claiming || closing) return;
    // Set before Claim is called, so a reply that arrives inside the call still clears it
    // afterwards.
    claiming = true;
    SetBusy(true);
    Ref<InterstitialGUI> self(this);
    system->Claim(card.Data(), [self](bool success) {
        InterstitialGUI* popup = self.Get();
        if (!popup) return;
        popup->claiming = false;
        popup->claimed = success;
        // A granted item ends the offer: the cards stay busy until the popup shows its next one.
        if (!success) popup->SetBusy(false);
        popup->RestoreLayerAfterChildAction();
        // Comes after claiming is cleared; from here claimed and closing keep further taps out.
        if (success) popup->Close();
    });
}

void InterstitialGUI::SetBusy(bool busy) {
    for (const Ref<InterstitialGiftCard>& card : cards) {
        if (card) card->SetBusy(busy);
    }
}

void InterstitialGUI::RestoreLayerAfterChildAction() {
    if (Owner().ActiveInHierarchy()) RestoreLayerAfterAction(*this);
}

void InterstitialGUI::DestroyGeneratedChildren(Transform* root, SceneObject* templateObject,
                                               const std::string& generatedPrefix) {
    if (!root) return;
    // Goes from the end because each removed child leaves the list: with three children it visits
    // 2, 1, 0, and taking out 2 does not move 1 or 0. With no children the test fails before i is
    // used.
    for (size_t i = root->ChildCount(); i-- > 0;) {
        SceneObject& child = root->GetChild(i).Owner();
        if (&child == templateObject) continue;
        // An empty prefix turns this filter off, and then only the template is spared.
        if (!generatedPrefix.empty() && !Strings::StartsWith(child.Name(), generatedPrefix)) continue;
        child.SetActive(false);
        // Out of the layout at once: the new cards take the old ones' places this frame.
        child.GetTransform().SetParent(nullptr);
        SceneObject::Destroy(child);
    }
}

}  // namespace clackrun
