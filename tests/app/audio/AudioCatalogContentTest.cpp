// The shipped catalog against the cues the game plays: each one has exactly one
// entry, on its proper bus, naming a clip that ships.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "app/GameTypes.h"
#include "app/audio/AudioCatalog.h"

namespace clackrun {
namespace {

namespace fs = std::filesystem;

TEST(AudioCatalogContent, EveryCueHasOneShippedClip) {
    RegisterGameTypes();
    const fs::path content = fs::path(CLACKRUN_SOURCE_DIR) / "content";
    std::ifstream in(content / "Data" / "AudioCatalog.json");
    const nlohmann::json catalog = nlohmann::json::parse(in);
    size_t cues = 0;
    for (const auto& [name, value] : EnumSlot<AudioCue>::names) {
        if (value == static_cast<int64_t>(AudioCue::None)) continue;
        SCOPED_TRACE(name);
        ++cues;
        int entries = 0;
        for (const auto& e : catalog.at("entries")) {
            if (e.at("cue") != name) continue;
            ++entries;
            EXPECT_TRUE(fs::exists(content / "sounds" / (e.at("clip").get<std::string>() + ".json")));
            EXPECT_EQ(e.at("bus") == "Music", value == static_cast<int64_t>(AudioCue::BackgroundMusic));
            EXPECT_EQ(e.value("loop", false), value == static_cast<int64_t>(AudioCue::BackgroundMusic));
        }
        EXPECT_EQ(entries, 1);
    }
    EXPECT_EQ(catalog.at("entries").size(), cues);
}

}  // namespace
}  // namespace clackrun
