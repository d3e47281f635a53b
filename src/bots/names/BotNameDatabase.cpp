/*
 * Keeps an editable list of nicknames and a built-in set that can refill it. Lookups read only the
 * asset's own list, so the built-in names count for nothing until a fill or an append copies them
 * in. The editing actions change that list in place and then call the dirty hook.
 */
#include "BotNameDatabase.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace clackrun {

void BotNameDatabase::Describe(Type<BotNameDatabase>& type) {
    type.Base<Asset>()
        .Field("names", &BotNameDatabase::names)
        .Action("Fill With 50 Default Names", &BotNameDatabase::FillWithDefaultNames)
        .Action("Append Missing Default Names", &BotNameDatabase::AppendMissingDefaultNames)
        .Action("Remove Empty And Duplicate Names", &BotNameDatabase::RemoveEmptyAndDuplicateNames);
}

const std::array<const char*, 50>& BotNameDatabase::DefaultNames() {
    // Built on the first call and shared by all callers. The size is part of the type: a name too
    // many would not compile, while one too few would leave a null pointer at the end, which a
    // std::string cannot be made from.
    static const std::array<const char*, 50> kNames = {
        "ClackAttack", "KeyNinja",    "SpaceBarry", "TapDancer",    "CapsLockie",   "ShiftyFeet",  "EnterKing",
        "TurboTyper",  "QwertyQueen", "PixelDash",  "BouncyBolt",   "SnappyToes",   "ZoomZebra",   "JellyJumper",
        "MintyMover",  "ClickClaire", "RapidRudy",  "HopscotchHal", "SprintSprout", "TwinkleTrot", "NoodleLegs",
        "CometKid",    "DoodleDash",  "LemonZest",  "WaffleWhiz",   "MuffinRush",   "BlitzBunny",  "ZippyZoe",
        "ThunderTaps", "FizzPop",     "GigaGecko",  "PeppyPanda",   "RocketRoo",    "SwiftSocks",  "BananaBolt",
        "CandyComet",  "TacoTurbo",   "GummyGust",  "KiwiKicker",   "MarbleMax",    "PogoPenny",   "ScooterSam",
        "TumbleTess",  "WobbleWill",  "YoyoYuki",   "DashDaisy",    "SparkySue",    "HyperHugo",   "BreezyBea",
        "LuckyLoop"};
    return kNames;
}

std::string BotNameDatabase::GetName(int index) const {
    // Valid indices run from 0 to Count() - 1, so an empty list refuses every index.
    if (index < 0 || index >= Count()) {
        Log::Error("[BotNameDatabase] Name index is invalid.");
        return {};
    }
    return names[index];
}

void BotNameDatabase::FillWithDefaultNames() {
    // assign replaces the whole list, so names added by hand are lost; appending keeps them.
    names.assign(DefaultNames().begin(), DefaultNames().end());
    MarkDirtyInEditor();
}

void BotNameDatabase::AppendMissingDefaultNames() {
    for (const char* name : DefaultNames()) {
        // The match is exact, case included, and a second run adds nothing.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    }
    MarkDirtyInEditor();
}

void BotNameDatabase::RemoveEmptyAndDuplicateNames() {
    std::vector<std::string> kept;
    std::unordered_set<std::string> seen;
    for (const std::string& name : names) {
        std::string trimmed(Strings::Trim(name));
        // insert reports false for a name already seen. Trimming comes first, so entries that
        // differ only in the trimmed space count as repeats.
        if (trimmed.empty() || !seen.insert(trimmed).second) continue;
        kept.push_back(std::move(trimmed));
    }
    names = std::move(kept);
    MarkDirtyInEditor();
}

}  // namespace clackrun
