/*
 * Holds the Wins balance in memory and mirrors it to the save. AddWins, TrySpend and ResetWins all
 * end in SetWins, which clamps the value, stores it, writes the save and then raises WinsChanged.
 * LoadFromSave runs on the first frame and sets the balance directly, so until then it reads as
 * zero. The text and double overloads only convert their argument and pass it on.
 */
#include "WinsSystem.h"

#include <cfloat>
#include <cmath>

#include "app/numbers/BigNumberUtility.h"
#include "app/numbers/NumberFormatter.h"
#include "app/save/SaveSystem.h"
#include "engine/core/Log.h"

namespace clackrun {

void WinsSystem::Describe(Type<WinsSystem>& type) {
    type.Base<Component>()
        .Field("debugLog", &WinsSystem::debugLog)
        .Field("debugAddAmount", &WinsSystem::debugAddAmount)
        .Action("ResetWins", &WinsSystem::ResetWins)
        .Action("DebugAddWins", &WinsSystem::DebugAddWins);
}

void WinsSystem::SetUp() {
    currentWins = BigNumber::Zero();
}

void WinsSystem::OnFirstFrame() {
    LoadFromSave();
}

std::string WinsSystem::CurrentWinsText() const {
    return NumberFormatter::Short(currentWins, 1);
}

// Hides rounding residue: 2.9999999 is 1e-7 away from 3 and becomes 3, while 2.5 is returned
// untouched.
BigNumber WinsSystem::SnapWhole(const BigNumber& value) {
    double amount = value.ToDouble();
    // Past 2^53 a double holds only whole numbers, so there is nothing to snap.
    if (!std::isfinite(amount) || std::fabs(amount) >= 9007199254740992.0) return value;
    double whole = std::round(amount);
    // The spacing of doubles grows with their size, so the tolerance does too. Above about 5.6e8
    // the relative term takes over; at 1e12 it is about 0.0018.
    double tolerance = std::max(kWholeTolerance, std::fabs(amount) * 8 * DBL_EPSILON);
    if (whole == amount || std::fabs(amount - whole) >= tolerance) return value;
    return whole <= 0 ? BigNumber::Zero() : BigNumber(whole);
}

void WinsSystem::AddWins(const BigNumber& amount) {
    if (amount > BigNumber::Zero()) SetWins(SnapWhole(currentWins + amount));
}
void WinsSystem::AddWins(std::string_view amount) {
    AddWins(BigNumberUtility::ParseOrDefault(amount, 0));
}
void WinsSystem::AddWins(double amount) {
    AddWins(BigNumberUtility::FromDouble(amount));
}

void WinsSystem::SetWins(const BigNumber& value) {
    BigNumber v = BigNumberUtility::ClampMinZero(value);
    // An unchanged balance causes neither a save nor an event.
    if (BigNumberUtility::AreEqual(v, currentWins)) return;
    currentWins = v;
    WriteSave();
    WinsChanged.Raise(currentWins);
    if (debugLog) Log::Info("[WinsSystem] Wins = {}", CurrentWinsText());
}
void WinsSystem::SetWins(std::string_view value) {
    SetWins(BigNumberUtility::ParseOrDefault(value, 0));
}

bool WinsSystem::CanSpend(const BigNumber& amount) const {
    if (amount <= BigNumber::Zero()) return true;
    return currentWins >= amount;
}
bool WinsSystem::CanSpend(std::string_view amount) const {
    return CanSpend(BigNumberUtility::ParseOrDefault(amount, 0));
}

bool WinsSystem::TrySpend(const BigNumber& amount) {
    if (amount <= BigNumber::Zero()) return true;
    // Refused before anything is touched, so a failed spend leaves the balance and the save as
    // they were.
    if (currentWins < amount) return false;
    SetWins(SnapWhole(currentWins - amount));
    return true;
}
bool WinsSystem::TrySpend(std::string_view amount) {
    return TrySpend(BigNumberUtility::ParseOrDefault(amount, 0));
}

void WinsSystem::ResetWins() {
    SetWins(BigNumber::Zero());
}
void WinsSystem::DebugAddWins() {
    AddWins(std::string_view(debugAddAmount));
}

void WinsSystem::LoadFromSave() {
    SaveSystem* save = SaveSystem::Ins();
    BigNumber loaded;
    if (save) {
        save->EnsureLoaded();
        loaded = BigNumberUtility::ParseOrDefault(save->Data().economy.wins, 0);
    }
    // Assigned without SetWins, so that loading does not write the save back and listeners hear of
    // the balance even when it has not changed.
    currentWins = BigNumberUtility::ClampMinZero(loaded);
    WinsChanged.Raise(currentWins);
}

void WinsSystem::WriteSave() {
    SaveSystem* save = SaveSystem::Ins();
    // Without a SaveSystem the balance still works in memory and listeners are still told.
    if (!save) return;
    save->GetDataForWrite().economy.wins = BigNumberUtility::ToSaveString(currentWins);
    save->SaveIfDirty();
}

}  // namespace clackrun
