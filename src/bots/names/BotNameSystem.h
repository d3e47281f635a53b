#pragma once
// Hands out bot nicknames from a database so that no two live name tags show
// the same one, and takes them back when a tag lets go. Names compare exactly.
#include <string>
#include <unordered_set>

#include "library/core/Singleton.h"

namespace clackrun {

class BotNameDatabase;

class BotNameSystem final : public Singleton<BotNameSystem> {
public:
    static void Describe(Type<BotNameSystem>& type);

    // A free name, or empty (with an error) when none is left.
    std::string AcquireName();
    void ReleaseName(const std::string& botName);
    void ClearRuntimeUsedNames() { usedNames.clear(); }
    bool IsUsed(const std::string& botName) const { return usedNames.count(botName) != 0; }
    int UsedCount() const { return static_cast<int>(usedNames.size()); }

    Ref<BotNameDatabase> database;

private:
    std::unordered_set<std::string> usedNames;
};

}  // namespace clackrun
