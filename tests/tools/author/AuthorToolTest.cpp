#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameTypes.h"
#include "author/ContentRules.h"
#include "author/JsonText.h"
#include "author/SceneEdit.h"
#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/storage/TempDir.h"

namespace clackrun::author {
namespace {

class AuthorToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        RegisterGameTypes();
        std::filesystem::create_directories(dir.Path() / "scenes");
        std::filesystem::create_directories(dir.Path() / "Data");
    }
    void TearDown() override { Log::SetStderr(true); }
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(dir.Path() / file, std::ios::binary) << text;
    }
    std::string Read(const std::string& file) {
        std::ifstream in(dir.Path() / file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Rules() {
        Content content(dir.Path());
        std::vector<std::string> lines;
        for (const Breach& b : CheckContentRules(content)) lines.push_back(b.Line());
        return lines;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    TempDir dir;
};

TEST_F(AuthorToolTest, MembersAreReplacedInPlaceOrAddedInTheObjectsOwnStyle) {
    JsonText t;
    std::string error;
    ASSERT_TRUE(t.Parse("{\"a\": {\"x\": 1}, \"b\": {\n    \"y\": [1, 2],\n    \"z\": \"q\"\n  }, \"c\": {}}", error))
        << error;
    ASSERT_TRUE(t.Set({std::string("a")}, "x", "2"));
    ASSERT_TRUE(t.Set({std::string("a")}, "w", "true"));
    ASSERT_TRUE(t.Set({std::string("b")}, "v", "[0, 1]"));
    ASSERT_TRUE(t.Set({std::string("c")}, "k", "null"));
    EXPECT_FALSE(t.Set({std::string("b"), std::string("y")}, "k", "1"));  // not an object
    EXPECT_EQ(
        "{\"a\": {\"x\": 2, \"w\": true}, \"b\": {\n    \"y\": [1, 2],\n    \"z\": \"q\",\n    \"v\": [0, 1]\n  }, "
        "\"c\": {\"k\": null}}",
        t.Text());
    EXPECT_EQ("q", t.String({std::string("b"), std::string("z")}));
    EXPECT_FALSE(t.Parse("{\"a\": }", error));
}

constexpr const char* kScene = R"({"roots": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
  {
    "name": "Crate",
    "position": [2, 3, 0],
    "components": [
      {"type": "SurfaceSnapper", "debugLog": true},
      {"type": "SphereCollider", "radius": 0.5},
      {"type": "ColliderGizmoTool"}
    ]
  }
]}
)";

TEST_F(AuthorToolTest, ARunWritesOnlyWhatTheActionChanged) {
    Write("scenes/Yard.json", kScene);
    Content content(dir.Path());
    SceneEdit edit(content, "scenes/Yard.json");
    std::string error;
    ASSERT_TRUE(edit.Load(error)) << error;
    bool listed = false;
    for (const ComponentEntry& e : edit.List())
        listed = listed || (e.objectPath == "Crate" && e.type == "SurfaceSnapper" && e.actions.size() >= 5);
    EXPECT_TRUE(listed);

    EditOutcome out = edit.Run("Crate", "SurfaceSnapper", "Surface Snap/Snap Position Only", {}, false);
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_TRUE(out.written);
    // The crate's own sphere is ignored: it lands on the floor. Run-time results are not written.
    std::string expected = kScene;
    expected.replace(expected.find("[2, 3, 0]"), 9, "[2, 0.015, 0]");
    EXPECT_EQ(expected, Read("scenes/Yard.json"));

    // A preset adds the values that were left at their defaults to the component's own entry.
    out = edit.Run("Crate", "SurfaceSnapper", "Surface Snap/Use 1x1 Center Sample", {}, false);
    ASSERT_TRUE(out.ok) << out.error;
    expected.replace(expected.find("\"debugLog\": true}"), 17,
                     "\"debugLog\": true, \"sampleSize\": [0, 0], \"samplesX\": 1, \"samplesZ\": 1}");
    EXPECT_EQ(expected, Read("scenes/Yard.json"));
}

TEST_F(AuthorToolTest, AFailedActionLeavesTheFileUntouched) {
    Write("scenes/Yard.json", kScene);
    Content content(dir.Path());
    SceneEdit edit(content, "scenes/Yard.json");
    std::string error;
    ASSERT_TRUE(edit.Load(error)) << error;
    EditOutcome out = edit.Run("Crate", "ColliderGizmoTool", "Fit Box Collider To Child Renderers", {}, false);
    EXPECT_FALSE(out.ok);
    EXPECT_FALSE(out.written);
    ASSERT_FALSE(out.log.empty());
    EXPECT_NE(std::string::npos, out.log[0].find("must be a BoxCollider"));
    EXPECT_EQ(kScene, Read("scenes/Yard.json"));

    EXPECT_FALSE(edit.Run("Nobody", "SurfaceSnapper", "Validate", {}, false).ok);
    EXPECT_FALSE(edit.Run("Crate", "SurfaceSnapper", "No Such Action", {}, false).ok);
}

TEST_F(AuthorToolTest, AssetActionsPatchTheAssetsOwnMembers) {
    std::string text = "{\"type\": \"SpeedConfig\",\n \"startLevel\": 0,\n \"baseRequiredSpeedPoint\": \"100\"}\n";
    Write("Data/Speed.json", text);
    Content content(dir.Path());
    SceneEdit edit(content, "Data/Speed.json");
    std::string error;
    ASSERT_TRUE(edit.Load(error)) << error;
    EditOutcome out = edit.Run("", "SpeedConfig", "Validate", {}, false);
    ASSERT_TRUE(out.ok) << out.error;
    std::string now = Read("Data/Speed.json");
    EXPECT_NE(std::string::npos, now.find("\"startLevel\": 1,\n \"baseRequiredSpeedPoint\": \"100\""));
}

TEST_F(AuthorToolTest, AmountsMustBeDigitsOrMantissaAndExponent) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"150", true},      {"1.5|3", true}, {"2|12", true}, {"1.5K", false},
                 {"1.5E+03", false}, {"", false},     {"-3", false}};
    for (const Case& c : cases) EXPECT_EQ(c.ok, IsAmountText(c.text)) << c.text;
}

TEST_F(AuthorToolTest, CatalogRulesNameTheFileAndTheEntry) {
    auto trail = [&](int i, const char* cost, const char* id) {
        Write(fmt::format("Data/Trail{:02}.json", i),
              fmt::format(R"({{"type": "TrailData", "ID": "{}", "SortPriority": {}, "winsCost": "{}"}})", id, i, cost));
    };
    trail(0, "5", "trail_00");     // the first must be free
    trail(1, "0", "trail_01");     // the rest must not
    trail(2, "1.5K", "Trail_02");  // neither a readable amount nor a lower-case id
    trail(3, "20", "trail_01");    // a second trail_01
    auto rules = Rules();
    EXPECT_TRUE(Has(rules, "Data/Trail00.json: Trail00: the first trail must be free"));
    EXPECT_TRUE(Has(rules, "Data/Trail01.json: Trail01: every trail but the first costs Wins"));
    EXPECT_TRUE(Has(rules, "Data/Trail02.json: Trail02.winsCost: amount \"1.5K\""));
    EXPECT_TRUE(Has(rules, "Data/Trail02.json: Trail02.ID: id \"Trail_02\" is not lower case"));
    EXPECT_TRUE(Has(rules, "Data/Trail03.json: Trail03: id \"trail_01\" is also used by"));
    EXPECT_TRUE(Has(rules, "TrailData: 4 trails, not 10"));
    EXPECT_TRUE(Has(rules, "trails flagged for gifts, fewer than 6"));
}

TEST_F(AuthorToolTest, WorldRulesFindMissingPartsAndMisplacedServices) {
    Write("scenes/world_02.json", R"({"roots": [
  {"name": "World", "components": [{"type": "WorldContext", "worldId": "world_02"}]},
  {"name": "Save", "components": [{"type": "SaveSystem"}]},
  {"name": "Tutorial", "components": [{"type": "StarterTutorial"}]},
  {"name": "Pads", "children": [
    {"name": "A", "components": [{"type": "BonusPodium", "tierId": "tier_01"}]},
    {"name": "B", "components": [{"type": "BonusPodium", "tierId": "tier_01"}]}
  ]}
]})");
    auto rules = Rules();
    EXPECT_TRUE(Has(rules, "scenes/world_02.json: scene: has 0 KeycapSpawner, not one"));
    EXPECT_TRUE(Has(rules, "scenes/world_02.json: World (WorldContext): player is not set"));
    EXPECT_TRUE(Has(rules, "scenes/world_02.json: Save (SaveSystem): SaveSystem is a service of the boot scene"));
    EXPECT_TRUE(Has(rules, "scenes/world_02.json: scene: the tutorial belongs to the first world only"));
    EXPECT_TRUE(Has(rules, "scenes/world_02.json: Pads/B (BonusPodium): tier \"tier_01\" is also on Pads/A"));
    EXPECT_TRUE(Has(rules, "world_01: no world scene has this id"));
    EXPECT_FALSE(Has(rules, "world_02: no world scene"));
}

}  // namespace
}  // namespace clackrun::author
