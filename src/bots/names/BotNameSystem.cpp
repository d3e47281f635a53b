/*
 * Picks a random starting slot in the database and walks the list from there, wrapping round,
 * until it meets a name that is neither blank nor taken. Taken names stay in a set until released,
 * so each successful acquire needs a release with exactly the same string.
 */
#include "BotNameSystem.h"

#include "bots/names/BotNameDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"

namespace clackrun {

void BotNameSystem::Describe(Type<BotNameSystem>& type) {
    type.Base<Component>()
        .Field("database", &BotNameSystem::database)
        .Action("Clear Runtime Used Names", &BotNameSystem::ClearRuntimeUsedNames);
}

std::string BotNameSystem::AcquireName() {
    const BotNameDatabase* db = database.Get();
    if (!db) {
        Log::Error("[BotNameSystem] Assign Bot Name Database.");
        return {};
    }
    const int count = db->Count();
    if (count == 0) {
        Log::Error("[BotNameSystem] Bot Name Database is empty.");
        return {};
    }
    if (static_cast<int>(usedNames.size()) >= count) {
        Log::Error("[BotNameSystem] There are not enough unique bot names for active bots.");
        return {};
    }
    const int start = Random::Range(0, count);
    for (int i = 0; i < count; ++i) {
        // With count 5 and start 3 the slots go 3, 4, 0, 1, 2, so each is tried once.
        const std::string& name = db->Names()[(start + i) % count];
        if (Strings::Trim(name).empty() || usedNames.count(name)) continue;
        usedNames.insert(name);
        return name;
    }
    // Reached when the slots hold only blank or taken names, for example when one name fills two
    // slots.
    Log::Error("[BotNameSystem] Failed to acquire a unique bot name.");
    return {};
}

void BotNameSystem::ReleaseName(const std::string& botName) {
    if (Strings::Trim(botName).empty()) return;
    usedNames.erase(botName);
}

}  // namespace clackrun
