/*
 * Keeps a list of named factors and folds it into one product. The calls that change the list end
 * in Recalculate(true), the one place here that writes totalMultiplier and raises
 * MultiplierChanged, while SetUp runs it silently to bring the total in line with entries already
 * present. Lookups share IndexOf, which expects an id its caller has trimmed.
 */
#include "MultiplierSystem.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace clackrun {

void MultiplierSystem::Entry::Describe(Type<Entry>& type) {
    type.Field("id", &Entry::id).Field("multiplier", &Entry::multiplier);
}

void MultiplierSystem::Describe(Type<MultiplierSystem>& type) {
    type.Base<Component>()
        .Field("debugLog", &MultiplierSystem::debugLog)
        .Field("entries", &MultiplierSystem::entries)
        .Field("totalMultiplier", &MultiplierSystem::totalMultiplier)
        .Action("ClearAll", &MultiplierSystem::ClearAll);
}

void MultiplierSystem::SetUp() {
    Recalculate(false);
}

std::string MultiplierSystem::NormalizeId(std::string_view id) {
    std::string_view trimmed = Strings::Trim(id);
    if (trimmed.empty()) throw std::invalid_argument("Multiplier id cannot be empty. (Parameter 'id')");
    return std::string(trimmed);
}

int MultiplierSystem::IndexOf(std::string_view normalizedId) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (Strings::EqualsIgnoreCase(entries[i].id, normalizedId)) return static_cast<int>(i);
    }
    return -1;
}

// Unlike GetMultiplier, this does not throw for a blank id. The pointer leads into the entries
// vector, so it must not be kept across a call that adds or removes entries.
const MultiplierSystem::Entry* MultiplierSystem::Find(std::string_view id) const {
    int index = IndexOf(Strings::Trim(id));
    return index < 0 ? nullptr : &entries[index];
}

void MultiplierSystem::SetMultiplier(std::string_view id, float multiplier) {
    std::string key = NormalizeId(id);
    int index = IndexOf(key);
    if (multiplier <= 1) {
        if (index < 0) return;
        entries.erase(entries.begin() + index);
    } else if (index >= 0) {
        // The entry keeps its first spelling: "Trail" set again as "trail" stays "Trail".
        entries[index].Set(multiplier);
    } else {
        entries.emplace_back(key, multiplier);
    }
    Recalculate(true);
}

void MultiplierSystem::RemoveMultiplier(std::string_view id) {
    int index = IndexOf(NormalizeId(id));
    if (index < 0) return;
    entries.erase(entries.begin() + index);
    Recalculate(true);
}

float MultiplierSystem::GetMultiplier(std::string_view id) const {
    int index = IndexOf(NormalizeId(id));
    return index < 0 ? 1.0f : entries[index].Multiplier();
}

void MultiplierSystem::ClearAll() {
    if (entries.empty()) return;
    entries.clear();
    Recalculate(true);
}

void MultiplierSystem::Recalculate(bool notify) {
    float p = 1;
    for (const Entry& entry : entries) p *= entry.Multiplier();
    float old = totalMultiplier;
    // Stored before the event, and even when notify is false, so a listener reading
    // TotalMultiplier sees the new value. Factors 2 and 1.5 give 3.
    totalMultiplier = std::max(1.0f, p);
    // The tolerance is relative, one millionth of the larger value: from 2 to 3 it is 0.000003, so
    // that change is announced, while setting a factor to the value it already had raises nothing.
    float tolerance =
        std::max(0.000001f * std::max(std::fabs(old), std::fabs(p)), 8 * std::numeric_limits<float>::denorm_min());
    if (std::fabs(p - old) < tolerance || !notify) return;
    MultiplierChanged.Raise(totalMultiplier);
    if (debugLog)
        Log::Info("{}", Format::Composite("[MultiplierSystem] Total multiplier = x{0:0.###}", totalMultiplier));
}

}  // namespace clackrun
