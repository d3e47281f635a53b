#pragma once
// Offers a few free items of one kind (skins, keyboard sounds or trails) in
// the gift popup at good moments: a level-up by gained Speed Points, or an
// arrival at the world's entry by any teleport but a rebirth's. Offers wait
// for a minimum play time and, by default, for an interstitial that is ready
// and allowed, since the popup closes behind one. The kind rotates from one
// offer to the next; the chosen item is granted and equipped at once. Every
// check that passes the gates also counts toward the rate prompt, which waits
// for the gift popup of its check to close.
//
// A persistent service in the boot scene. It follows the speed and Wins
// services for the process, and the player's death, the stage changes and the
// teleports of the world it is bound to, until that world is unbound.
#include <functional>
#include <string>
#include <vector>

#include "app/numbers/BigNumber.h"
#include "engine/core/Event.h"
#include "gameplay/gifts/InterstitialGiftItemViewData.h"
#include "library/core/CooldownTimer.h"
#include "library/core/Singleton.h"

namespace clackrun {

class PlayerDamageReceiver;
class PlayerSkinController;
class SaveSystem;
class SkinGUI;
class SoundGUI;
class SoundList;
class SpeedSystem;
class StageDefinition;
class StageSystem;
class TeleportSystem;
class TrailData;
class TrailSystem;
class WinsSystem;
class WorldContext;
struct TeleportResult;

class FreeGiftSystem final : public Singleton<FreeGiftSystem> {
public:
    static void Describe(Type<FreeGiftSystem>& type);
    static constexpr const char* OpenGiftCountKey = "open_gift_count";

    void OnFirstFrame() override;
    void OnDisable() override;

    bool BindWorld(WorldContext* world);
    void UnbindWorld();
    // Grants and equips the item; callback(true) once it is granted, at once.
    void Claim(const InterstitialGiftItemViewData& data, std::function<void(bool)> callback);
    // The popup has closed; raises PopupClosed once per popup, then runs a rate check it held back.
    void NotifyGuiClosed();

    // Runs the gates and, when they pass, shows an offer and counts the check.
    void TryShowOffer();
    // Fills offerItems with the next offer; None when no kind has enough items.
    InterstitialGiftType BuildNextOffer();
    // Fills offerItems with up to itemCountPerPopup unowned items of that kind.
    void BuildOffer(InterstitialGiftType type);
    bool IsSoundOwned(const std::string& soundId) const;

    bool IsShowingPopup() const { return isShowingPopup; }
    InterstitialGiftType LastShownType() const { return lastShownType; }
    const std::vector<InterstitialGiftItemViewData>& OfferItems() const { return offerItems; }
    const std::string& PendingShowReason() const { return pendingShowReason; }
    static FreeGiftSystem* ActiveSystem() { return activeSystem.Get(); }
    static int OpenGiftCount();

    Event<> PopupClosed;

    Ref<SaveSystem> saveSystem;            // found at the first frame
    Ref<PlayerSkinController> skinSystem;  // the bound world's
    Ref<SoundList> soundDatabase;          // loaded from resources when unset
    // Optional: the shops to grant and ask through; unset, the skin controller and the save serve.
    Ref<SoundGUI> soundGUI;
    Ref<SkinGUI> skinGUI;
    Ref<TrailSystem> trailSystem;              // found at the first frame
    Ref<SpeedSystem> speedSystem;              // found at the first frame
    Ref<WinsSystem> winsSystem;                // found at the first frame
    Ref<PlayerDamageReceiver> damageReceiver;  // the bound world's
    Ref<StageSystem> stageSystem;
    Ref<TeleportSystem> teleportSystem;
    bool enableFreeGift = true;
    bool showByTimer = true;
    bool showInterBeforePopup = true;                 // offers wait for an interstitial ready and allowed
    std::string interAdLocation = "free_gift_inter";  // named in the block reasons only
    int itemCountPerPopup = 3;
    bool rotateGiftTypes = true;
    InterstitialGiftType firstGiftType = InterstitialGiftType::Skin;
    bool showOnLevelUp = true;
    bool showOnWinClaim = true;  // these three only note a pending request
    bool showOnPlayerDie = true;
    bool showOnStagePassed = true;
    bool waitForOtherPopupsToClose = true;     // not consulted
    float showDelayAfterOtherPopupClosed = 2;  // seconds; not consulted
    bool autoLoadSoundDatabaseFromResources = true;
    std::string soundDatabaseResourcesPath = "Data/Sounds/ShopSoundDatabaseQZL";
    bool saveImmediatelyAfterClaim = true;
    bool debugLog = false;
    // Two timers that no gate consults: restarted at start-up and by each popup.
    FixedCooldownTimer showTimer{30};
    FixedCooldownTimer retryTimer{2};

    // Read-outs.
    std::string debugLastBlockReason;
    InterstitialGiftType debugLastShownType = InterstitialGiftType::None;

protected:
    void SetUp() override;

private:
    bool PassesGates();
    void ShowOffer();
    void BuildSkinOffer();
    void BuildSoundOffer();
    void BuildTrailOffer();
    bool GrantSkin(const std::string& id);
    bool GrantSound(const std::string& id);
    bool GrantTrail(const std::string& id);
    void SubscribePersistent();
    void UnsubscribePersistent();
    void HandleSpeedGained(BigNumber amount);
    void HandleLevelChanged(int level);
    void HandleWinsChanged(BigNumber wins);
    void HandleKilled();
    void HandleStageChanged(StageDefinition* stage);
    void HandleTeleportCompleted(const TeleportResult& result);
    void MarkPending(const char* reason);
    Routine StartUpTimers();
    void Warn(const char* text) const;

    std::vector<InterstitialGiftItemViewData> offerItems;
    std::vector<TrailData*> tempTrails;
    bool persistentSubscribed = false;
    bool worldSubscribed = false;
    bool isShowingPopup = false;
    bool levelUpTriggerArmed = false;
    bool rateCheckPending = false;  // the check that opened the showing popup is due a rate check
    int lastKnownLevel = 0;
    BigNumber lastKnownWins;
    int highestKnownStageIndex = 0;
    InterstitialGiftType lastShownType = InterstitialGiftType::None;
    std::string pendingShowReason;
    static inline Ref<FreeGiftSystem> activeSystem;
};

}  // namespace clackrun
