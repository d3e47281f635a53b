#pragma once
// Named factors whose product scales every Speed Point gain: the rebirth sets
// "rebirth", the equipped trail "equipment_trail". A persistent service in the
// boot scene; nothing is saved, each owner sets its entry again after loading.
// Ids are trimmed and compared ignoring case; a blank id is a programming
// error and throws std::invalid_argument.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "library/core/Singleton.h"

namespace clackrun {

class MultiplierSystem final : public Singleton<MultiplierSystem> {
public:
    class Entry {
    public:
        static void Describe(Type<Entry>& type);
        Entry() = default;
        Entry(std::string id, float value) : id(std::move(id)), multiplier(std::max(1.0f, value)) {}
        const std::string& Id() const { return id; }
        float Multiplier() const { return std::max(1.0f, multiplier); }
        void Set(float value) { multiplier = std::max(1.0f, value); }

        std::string id;        // trimmed, as first set
        float multiplier = 1;  // never below 1
    };

    static void Describe(Type<MultiplierSystem>& type);

    float TotalMultiplier() const { return totalMultiplier; }
    // A factor of 1 or less removes the entry.
    void SetMultiplier(std::string_view id, float multiplier);
    void RemoveMultiplier(std::string_view id);
    // 1 when there is no such entry.
    float GetMultiplier(std::string_view id) const;
    void ClearAll();
    void Recalculate(bool notify);

    // The id trimmed; throws std::invalid_argument for a blank one.
    static std::string NormalizeId(std::string_view id);
    const Entry* Find(std::string_view id) const;

    Event<float> MultiplierChanged;

    bool debugLog = false;
    std::vector<Entry> entries;  // in order of first setting
    float totalMultiplier = 1;   // never below 1

protected:
    void SetUp() override;

private:
    int IndexOf(std::string_view normalizedId) const;
};

}  // namespace clackrun
