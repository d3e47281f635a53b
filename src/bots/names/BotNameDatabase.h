#pragma once
// The bots' nicknames, one data asset. The class carries a built-in list of
// fifty that designer actions copy into the asset.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Asset.h"

namespace clackrun {

class BotNameDatabase final : public Asset {
public:
    static void Describe(Type<BotNameDatabase>& type);

    static const std::array<const char*, 50>& DefaultNames();

    const std::vector<std::string>& Names() const { return names; }
    int Count() const { return static_cast<int>(names.size()); }
    // The name at index; empty, with an error, for an index out of range.
    std::string GetName(int index) const;

    void FillWithDefaultNames();
    void AppendMissingDefaultNames();
    // Trims, drops blanks and keeps the first of each exact repeat.
    void RemoveEmptyAndDuplicateNames();
    void MarkDirtyInEditor() {}

    std::vector<std::string> names;
};

}  // namespace clackrun
