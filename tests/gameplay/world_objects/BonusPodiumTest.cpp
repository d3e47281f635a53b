/*
 * Steps a player onto two speed bonus pads and checks what the pads show, which events they raise
 * and which tier ends up selected and saved. Setup spawns the services, then the world system with
 * its tier table, then the pads, and initializes the system once both pads are listed. Pad events
 * from both pads land in one list, so a test can check their order across pads. A separate test
 * covers how a pad's number is derived from the table or from the id.
 */
#include "gameplay/world_objects/BonusPodium.h"

#include <gtest/gtest.h>

#include "../GameplayFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenRunner.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/speed/BonusSpeedPointSystem.h"

namespace clackrun::testing {
namespace {

// Two pads over a tier table of 0 and 10 Wins, each with its own zone, labels and looks.
class BonusPodiumTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        tiers.entries = {{"tier_01", "+1/gain", "0", "1"}, {"tier_02", "+2/gain", "10", "2"}};
        // The three materials share one name on purpose of the checks below, which tell looks
        // apart by address and not by name.
        for (Material* m : {&locked, &available, &selected}) m->SetName("look");
        Spawn<SaveSystem, WinsSystem>("Services");
        SceneObject& w = Spawn<BonusSpeedPointSystem>(
            "World", [&](SceneObject& root) { root.GetComponent<BonusSpeedPointSystem>()->speedPointConfig = tiers; });
        first = &Pad("Pad 1", "tier_01", w);
        // The id has a space on each side and must still match tier_02: the first test expects
        // this pad to show 10 Wins.
        second = &Pad("Pad 2", " tier_02 ", w);
        system = w.GetComponent<BonusSpeedPointSystem>();
        system->podiums = {first, second};
        ASSERT_TRUE(system->Initialize(WinsSystem::Ins(), SaveSystem::Ins()));
        player = &SceneObject::Create("Player");
        player->SetTag("Player");
    }
    BonusPodium& Pad(const char* name, const char* tier, SceneObject& parent) {
        SceneObject& o = SceneObject::Create(name, &parent.GetTransform());
        // The object stays inactive while it is put together, so the pad goes live only after its
        // zone, looks, labels and listeners are in place.
        o.SetActive(false);
        auto& zone = o.AddComponent<WorldTriggerZone>();
        auto& renderer = o.AddComponent<MeshRenderer>();
        auto& looks = o.AddComponent<WorldSelectionMaterial>();
        looks.targetRenderer = renderer;
        looks.lockedMaterial = &locked;
        looks.availableMaterial = &available;
        looks.selectedMaterial = &selected;
        auto& pad = o.AddComponent<BonusPodium>();
        pad.triggerZone = zone;
        pad.materialState = looks;
        pad.tierId = tier;
        SceneObject& label = SceneObject::Create("Wins", &o.GetTransform());
        pad.winsText = label.AddComponent<WorldText>();
        pad.tierText = SceneObject::Create("Tier", &o.GetTransform()).AddComponent<WorldText>();
        // The listener keeps the pointer and not a copy of the text, so name has to outlive the
        // pad; the string literals passed in SetUp do.
        pad.onSelected.AddListener([this, name] { events.push_back(std::string(name) + " selected"); });
        pad.onLockedTried.AddListener([this, name] { events.push_back(std::string(name) + " locked"); });
        o.SetActive(true);
        return pad;
    }
    Material* Look(BonusPodium* pad) { return pad->materialState->targetRenderer->material.Get(); }
    void StepOn(BonusPodium* pad) {
        pad->triggerZone->HandleContact(&player->GetTransform());
        // The exit empties the zone again, so the next StepOn counts as a new entry and not as the
        // player staying inside.
        pad->triggerZone->HandleExit(&player->GetTransform());
    }

    BonusSpeedPointConfig tiers;
    Material locked, available, selected;
    BonusPodium* first = nullptr;
    BonusPodium* second = nullptr;
    BonusSpeedPointSystem* system = nullptr;
    SceneObject* player = nullptr;
    std::vector<std::string> events;
};

TEST_F(BonusPodiumTest, ALockedPadRefusesAndAnUnlockedOneSelectsOncePerCooldown) {
    EXPECT_EQ(second->winsText->text, "10 Wins");
    EXPECT_EQ(second->tierText->text, "2");
    // The player starts with 0 Wins, which covers tier_01 at 0 but not tier_02 at 10.
    EXPECT_EQ(Look(first), &selected);
    EXPECT_EQ(Look(second), &locked);

    StepOn(second);
    EXPECT_EQ(Look(second), &locked);
    WinsSystem::Ins()->AddWins(10.0);
    Step(40);  // past the cooldown
    StepOn(second);
    StepOn(second);  // within 0.5 s: swallowed
    // Three steps leave two events: refused at 0 Wins, selected at 10, and nothing for the last
    // one.
    EXPECT_EQ(events, (std::vector<std::string>{"Pad 2 locked", "Pad 2 selected"}));
    EXPECT_EQ(system->EffectiveTierId(), "tier_02");
    EXPECT_EQ(Look(second), &selected);
    EXPECT_EQ(Look(first), &available);
    EXPECT_EQ(Stored().economy.selectedWinsSpeedBonusTierId, "tier_02");
}

TEST_F(BonusPodiumTest, TierNumbersComeFromTableOrderElseTheTrailingDigits) {
    struct Case {
        const char* id;
        int number;
    };
    // An id without digits and one whose digits add up to zero both give 1, so a number below 1 is
    // not returned here; the leading zero in tier_07 is dropped.
    for (Case c : {Case{"", 1}, Case{"tier_07", 7}, Case{"gold", 1}, Case{"tier_00", 1}, Case{"x12", 12}}) {
        EXPECT_EQ(BonusPodium::ParseTrailingNumber(c.id), c.number) << c.id;
    }
    WinsSpeedBonusEntry stray;
    stray.id = "bonus_09";
    // The stray entry is not in the table, so its 9 comes from the end of bonus_09.
    EXPECT_EQ(first->GetTierNumber(&stray), 9);
    EXPECT_EQ(first->GetTierNumber(&tiers.entries[1]), 2);
}

}  // namespace
}  // namespace clackrun::testing
