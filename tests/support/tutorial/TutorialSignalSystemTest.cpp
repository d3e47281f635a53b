/*
 * Checks that TutorialSignalSystem brings signal ids into one form and raises SignalReported for
 * reports that are not blank. The fixture listens to that static event and records ids and actors
 * side by side for the tests to compare. Reports reach listeners without a bus in the scene; a
 * placed one also remembers the last signal and its actor.
 */
#include "support/tutorial/TutorialSignalSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publisher/PublisherFixture.h"

namespace clackrun::testing {
namespace {

class TutorialSignalSystemTest : public PublisherTest {
protected:
    void SetUp() override {
        PublisherTest::SetUp();
        // The handler captures this, so TearDown must remove it by the returned id before the
        // fixture is gone.
        id = TutorialSignalSystem::SignalReported.Add([this](const std::string& s, SceneObject* actor) {
            heard.push_back(s);
            actors.push_back(actor);
        });
    }
    void TearDown() override {
        TutorialSignalSystem::SignalReported.Remove(id);
        PublisherTest::TearDown();
    }
    uint64_t id = 0;
    std::vector<std::string> heard;
    std::vector<SceneObject*> actors;
};

TEST_F(TutorialSignalSystemTest, IdsAreTrimmedAndLowerCasedAndBlankOnesAreDropped) {
    EXPECT_EQ("treadmill_used", TutorialSignalSystem::NormalizeSignalId("  Treadmill_USED \t"));
    EXPECT_EQ("", TutorialSignalSystem::NormalizeSignalId(" \n "));
    EXPECT_EQ("gain_tier_selected:tier_02", TutorialSignalSystem::GainTierSignal(" Tier_02 "));
    EXPECT_EQ("gain_tier_selected", TutorialSignalSystem::GainTierSignal("   "));

    // A report that trims to nothing must not reach the handler, or heard would hold two entries.
    TutorialSignalSystem::Report("   ");
    TutorialSignalSystem::Report(" Wins_Podium_Claimed ");
    EXPECT_EQ(std::vector<std::string>{"wins_podium_claimed"}, heard);
}

TEST_F(TutorialSignalSystemTest, APlacedBusKeepsTheLastSignalAndActorAndStillRaisesOnce) {
    SceneObject& bus = Spawn<TutorialSignalSystem>("Signals");
    SceneObject& player = SceneObject::Create("Player");
    TutorialSignalSystem::Report("GAIN_TIER_SELECTED", &player);
    ASSERT_EQ(std::vector<std::string>{"gain_tier_selected"}, heard);
    EXPECT_EQ(&player, actors[0]);
    EXPECT_EQ("gain_tier_selected", bus.GetComponent<TutorialSignalSystem>()->LastSignal());
    EXPECT_EQ(&player, bus.GetComponent<TutorialSignalSystem>()->LastActor());
}

}  // namespace
}  // namespace clackrun::testing
