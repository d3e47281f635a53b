#pragma once
// The free gift popup: a few items of one kind, each on a card with a Get
// button. The free gift system decides when to offer and grants the chosen
// item; the popup shows the offer, forwards the choice and tells the system
// when it has closed. Every close, with or without a claim, first shows the
// "close_gift" interstitial and then shrinks the popup toward the point of the
// offered kind. An offer gives one gift: after a granted claim the cards stay
// busy until the next offer. Shows the medium rectangle while open. Made once
// by the screen controller from "GUI/InterstitialGUI" and kept for the process.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "gameplay/gifts/InterstitialGiftItemViewData.h"
#include "ui/frame/CanvasLayerRestore.h"
#include "ui/frame/ShowMrecGUI.h"

namespace clackrun {

class FreeGiftSystem;
class InterstitialGiftCard;
class RectTransform;
class Transform;
class UIMinimizeTransition;

class InterstitialGUI final : public ShowMrecGUI, public CanvasLayerRestore {
public:
    static void Describe(Type<InterstitialGUI>& type);

    std::string Location() const override { return "gift"; }
    void Open() override;
    void Close() override;
    void OnEnable() override;
    void OnDisable() override;

    // Binds the system to claim through; the active one when none is given.
    void Initialize(FreeGiftSystem* system);
    // Keeps the items that have an id, builds their cards and opens.
    void Show(InterstitialGiftType giftType, const std::vector<InterstitialGiftItemViewData>& items,
              FreeGiftSystem* system);
    void ResolveReferences();
    void ConfigureMinimizePoint(InterstitialGiftType giftType);
    void RebuildCards();
    void HandleCardClicked(InterstitialGiftCard& card);
    void SetBusy(bool busy);
    std::string GetTitle(InterstitialGiftType giftType) const;
    RectTransform* GetMinimizePoint(InterstitialGiftType giftType) const;
    void RestoreLayerAfterChildAction();
    // Deactivates and destroys root's children, last first, but the template and
    // those whose names lack the prefix (when one is given).
    static void DestroyGeneratedChildren(Transform* root, SceneObject* templateObject,
                                         const std::string& generatedPrefix);

    const std::vector<Ref<InterstitialGiftCard>>& Cards() const { return cards; }
    const std::vector<InterstitialGiftItemViewData>& ActiveItems() const { return activeItems; }
    InterstitialGiftType ActiveGiftType() const { return activeGiftType; }
    // A granted claim of this offer: the cards stay busy until the next Show.
    bool HasClaimed() const { return claimed; }
    bool IsClosing() const { return closing; }

    static constexpr const char* GeneratedPrefix = "FreeGiftItem_";

    Ref<FreeGiftSystem> giftSystem;
    Ref<Text> titleText;
    std::string skinTitle = "Skin";
    std::string soundTitle = "Sound";
    std::string trailTitle = "Trails";
    Ref<Transform> cardContentRoot;
    Ref<InterstitialGiftCard> cardTemplate;
    bool clearGeneratedItemsBeforeRebuild = true;
    Ref<RectTransform> skinMinimizePoint;
    Ref<RectTransform> soundMinimizePoint;
    Ref<RectTransform> trailMinimizePoint;
    Ref<UIMinimizeTransition> minimizeTransitionOverride;

    // Read-outs.
    InterstitialGiftType debugGiftType = InterstitialGiftType::None;
    int debugItemCount = 0;

private:
    void FinishClose();

    std::vector<Ref<InterstitialGiftCard>> cards;
    std::vector<InterstitialGiftItemViewData> activeItems;
    bool subscribed = false;
    bool claimed = false;
    bool claiming = false;
    bool closing = false;  // the close's interstitial or animation is under way
    InterstitialGiftType activeGiftType = InterstitialGiftType::None;
};

}  // namespace clackrun
