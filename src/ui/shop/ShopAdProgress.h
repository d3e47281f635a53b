#pragma once
// Rewarded ads watched toward a shop item, kept in the save's shop section
// under "<category>:<trimmed id>". Keys match ignoring case; an entry is made
// at the first finished ad and never removed. The skin and sound shops share
// the one list.
#include <string>
#include <string_view>

namespace clackrun {

class SaveSystem;
struct ShopSaveDataQZL;

class ShopAdProgress {
public:
    static std::string Key(std::string_view category, std::string_view itemId);
    // Stored ads for the key, clamped to [0, required]; 0 without an entry.
    static int Watched(const ShopSaveDataQZL& shop, std::string_view key, int required);
    // One more finished ad, clamped to [0, required]; marks the save dirty and
    // writes it when asked. Returns the new count; 0 without a save system.
    static int AddWatched(SaveSystem* save, std::string_view key, int required, bool writeNow);
};

}  // namespace clackrun
