#pragma once
// Copies described values from one instance to another. References that point
// into a copied tree are remapped to their counterparts in the copy.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Type.h"

namespace clackrun {

class RefRemap {
public:
    void Add(const Object* from, Object* to) { pairs_.emplace_back(from, to); }
    // Call once every pair is in, before lookups.
    void Seal() { std::sort(pairs_.begin(), pairs_.end()); }
    // The counterpart, or the object itself when it lies outside the copy.
    Object* Map(Object* object) const {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<const Object*, Object*>(object, nullptr));
        return it != pairs_.end() && it->first == object ? it->second : object;
    }

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

void CopyValue(const ValueType& type, void* dst, const void* src, const RefRemap& remap);
// Every field of the class chain, from src to dst (both instances of it).
void CopyFields(const TypeInfo& type, Object& dst, const Object& src, const RefRemap& remap);

}  // namespace clackrun
