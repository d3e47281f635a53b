#pragma once
// Decides which Wins bonus tier pays the base points of a gain: the player's
// saved choice while the balance reaches it, else the best unlocked tier. One
// per world scene; the world binding initialises it (before the gain loop) and
// shuts it down when the world is left. While bound it follows the Wins
// balance, so spending Wins can drop the tier in force and earning them back
// restores the saved choice.
#include <string>
#include <string_view>
#include <vector>

#include "app/numbers/BigNumber.h"
#include "engine/core/Event.h"
#include "library/core/Singleton.h"

namespace clackrun {

class BonusPodium;
class BonusSpeedPointConfig;
class SaveSystem;
class WinsSystem;
struct WinsSpeedBonusEntry;

class BonusSpeedPointSystem final : public Singleton<BonusSpeedPointSystem> {
public:
    static void Describe(Type<BonusSpeedPointSystem>& type);

    // False, logged and disabled, when the setup or a service is missing.
    bool Initialize(WinsSystem* sharedWinsSystem, SaveSystem* sharedSaveSystem);
    void Shutdown();

    BonusSpeedPointConfig* SpeedPointConfig() const { return speedPointConfig.Get(); }
    const std::string& SavedTierId() const { return savedTierId; }
    const std::string& EffectiveTierId() const { return effectiveTierId; }
    const WinsSpeedBonusEntry* SavedTier() const;
    const WinsSpeedBonusEntry* EffectiveTier() const;
    const WinsSpeedBonusEntry* SelectedTier() const { return EffectiveTier(); }
    const std::string& SelectedTierId() const { return effectiveTierId; }
    BigNumber CurrentWins() const;
    // One when no tier is in force.
    BigNumber CurrentBaseSpeedPoint() const;
    BigNumber GetCurrentBaseSpeedPoint() const { return CurrentBaseSpeedPoint(); }
    bool IsInitialized() const { return initialized; }
    bool IsUnlocked(std::string_view tierId) const;
    bool CanSelectTier(std::string_view tierId) const;
    bool TrySelectTier(std::string_view tierId);
    void ForceRefreshEffectiveTier();
    void RefreshAllPodiums();

    Event<const WinsSpeedBonusEntry*> SelectedTierChanged;
    Event<std::string> SavedTierChanged;
    Event<const WinsSpeedBonusEntry*> EffectiveTierChanged;
    Event<> UnlockStateChanged;

    Ref<BonusSpeedPointConfig> speedPointConfig;
    std::vector<Ref<BonusPodium>> podiums;
    std::string initialTierId = "tier_01";
    bool debugLog = false;

    void OnDestroy() override;

private:
    bool ValidateSetup();
    void LoadSavedSelection();
    void ResolveEffectiveTier(bool notify);
    std::string ResolveInitialTierId() const;
    void NotifyEffectiveState();
    void BindPodiums();
    void UnbindPodiums();
    void Subscribe();
    void Unsubscribe();
    void HandleWinsChanged(BigNumber wins);
    void WriteSave();

    std::string savedTierId;
    std::string effectiveTierId;
    bool subscribed = false;
    bool initialized = false;
    Ref<WinsSystem> winsSystem;
    Ref<SaveSystem> saveSystem;
};

}  // namespace clackrun
