#pragma once
// The player's Wins balance: earned on podiums and by tutorial steps, spent on
// trails and stage teleports, and the key to the bonus tiers. A persistent
// service in the boot scene; every change is written to the save at once. The
// balance is never negative, and a whole amount stays whole: a result within
// a hair of a whole number after an addition or a spend is snapped to it.
#include <string>
#include <string_view>

#include "app/numbers/BigNumber.h"
#include "engine/core/Event.h"
#include "library/core/Singleton.h"

namespace clackrun {

class WinsSystem final : public Singleton<WinsSystem> {
public:
    static void Describe(Type<WinsSystem>& type);

    const BigNumber& CurrentWins() const { return currentWins; }
    // The balance as counters show it: "1.5K".
    std::string CurrentWinsText() const;

    // Only a positive amount adds anything; unparsable text adds nothing.
    void AddWins(const BigNumber& amount);
    void AddWins(std::string_view amount);
    void AddWins(double amount);
    void SetWins(const BigNumber& value);
    void SetWins(std::string_view value);
    bool CanSpend(const BigNumber& amount) const;
    bool CanSpend(std::string_view amount) const;
    bool TrySpend(const BigNumber& amount);
    bool TrySpend(std::string_view amount);
    void ResetWins();
    void DebugAddWins();

    void LoadFromSave();
    void WriteSave();

    // A balance within this distance of a whole number is that number.
    static constexpr double kWholeTolerance = 1e-6;
    static BigNumber SnapWhole(const BigNumber& value);

    Event<BigNumber> WinsChanged;

    bool debugLog = false;
    std::string debugAddAmount = "1";  // big-number text
    BigNumber currentWins;

    void OnFirstFrame() override;

protected:
    void SetUp() override;
};

}  // namespace clackrun
