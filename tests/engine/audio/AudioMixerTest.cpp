/*
 * Loads mixers from JSON and checks the gains, exposed parameters and error texts that come out.
 * FromJson builds a tree of groups, a group's gain is its own times those of its parents, and
 * exposed names let SetFloat and GetFloat reach a group's volume in decibels.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace clackrun {
namespace {

using nlohmann::json;

TEST(AudioMixer, ContentTreeMultipliesAndExposesLevels) {
    auto mixer = AudioMixer::FromJson(json::parse(R"({"type": "AudioMixer", "name": "Main", "groups": [
        {"name": "Master", "exposed": "MasterVolume"},
        {"name": "Sfx", "volume": -6, "exposed": "SfxVolume"},
        {"name": "UI", "parent": "Sfx", "volume": -6}]})"));
    AudioMixerGroup* ui = mixer->FindGroup("UI");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->Parent(), mixer->FindGroup("Sfx"));
    EXPECT_EQ(mixer->FindGroup("Sfx")->Parent(), mixer->Root());
    EXPECT_NEAR(ui->Gain(), 0.2512f, 1e-3f);  // -12 dB

    float db = 0;
    EXPECT_TRUE(mixer->SetFloat("MasterVolume", -120));  // below silence is silence
    EXPECT_TRUE(mixer->GetFloat("MasterVolume", db));
    EXPECT_EQ(db, AudioMixer::kSilenceDb);
    // Exactly zero, not a small number: silence at the root mutes UI two levels down.
    EXPECT_EQ(ui->Gain(), 0);
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", 0));
    EXPECT_FALSE(mixer->GetFloat("MusicVolume", db));

    // The logarithm of 0 is minus infinity, so the conversion has to stop at the floor.
    EXPECT_EQ(AudioMixer::GainToDb(0), AudioMixer::kSilenceDb);
    EXPECT_NEAR(AudioMixer::DbToGain(AudioMixer::GainToDb(0.3f)), 0.3f, 1e-6f);
}

TEST(AudioMixer, BadContentNamesThePlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    const Case cases[] = {
        {R"({"groups": []})", "at least one group"},
        {R"({"groups": [{"name": "Master"}, {"name": "UI", "parent": "Sfx"}]})", "groups[1].parent"},
        {R"({"groups": [{"name": "Master", "volume": "loud"}]})", "mixer.groups[0].volume"},
        {R"({"groups": [{"name": "Master", "colour": 1}]})", "unknown key 'colour'"},
    };
    for (const Case& c : cases) {
        try {
            AudioMixer::FromJson(json::parse(c.text));
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            // A runtime_error naming the place is required; nlohmann's own exceptions do not
            // derive from that type and would fail the test uncaught.
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace clackrun
