/*
 * Exercises the authoring tool from its text layer upwards, on files in a temporary directory.
 * JsonText patches members of a JSON text, SceneEdit loads a scene, template or asset and runs a
 * named action on it, and CheckContentRules reads a content directory and returns its breaches.
 * Most edit tests compare the whole file with the expected text, because bytes that the action did
 * not touch must survive. Rule tests look for parts of breach lines, so further breaches in their
 * sparse content do not fail them.
 */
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
        // Logging to stderr is a global switch, so TearDown turns it on again for the tests that
        // follow.
        Log::SetStderr(false);
        // The JSON names components and assets by type, so the game's types are registered before
        // any content is read.
        RegisterGameTypes();
        std::filesystem::create_directories(dir.Path() / "scenes");
        std::filesystem::create_directories(dir.Path() / "Data");
    }
    void TearDown() override { Log::SetStderr(true); }
    void Write(const std::string& file, const std::string& text) {
        // Binary mode keeps line ends as written, which the byte comparisons need. The temporary
        // stream closes at the end of the statement, so the text is on disk before anything reads
        // it.
        std::ofstream(dir.Path() / file, std::ios::binary) << text;
    }
    std::string Read(const std::string& file) {
        std::ifstream in(dir.Path() / file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Rules() {
        // A new Content on each call, so that it sees the files the test has written by then.
        Content content(dir.Path());
        std::vector<std::string> lines;
        for (const Breach& b : CheckContentRules(content)) lines.push_back(b.Line());
        return lines;
    }
    // The stage definitions and speeds the course rules read.
    void WriteStages() {
        // Scenes refer to these definitions by file name, as "Lobby" and "Stage1", so a test
        // writes them before it checks its scene.
        Write("Data/Lobby.json", R"({"type": "StageDefinition", "stageIndex": 0})");
        Write("Data/Stage1.json", R"({"type": "StageDefinition", "stageIndex": 1})");
        Write("Data/SpeedConfig.json",
              R"({"type": "SpeedConfig", "startLevel": 1, "baseMoveSpeed": 2.2, "moveSpeedPerLevel": 0.05})");
    }
    // One line has to contain the whole part. Passing the file, the object path and the message
    // together therefore ties a breach to its place.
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
    // The text mixes three styles on purpose: a one-line object, one laid out over several lines
    // and an empty one.
    ASSERT_TRUE(t.Parse("{\"a\": {\"x\": 1}, \"b\": {\n    \"y\": [1, 2],\n    \"z\": \"q\"\n  }, \"c\": {}}", error))
        << error;
    // An existing member has only its value replaced and keeps its position.
    ASSERT_TRUE(t.Set({std::string("a")}, "x", "2"));
    ASSERT_TRUE(t.Set({std::string("a")}, "w", "true"));
    // The new member gets a line of its own with the indent of its neighbours, while "w" above
    // joins its object's single line.
    ASSERT_TRUE(t.Set({std::string("b")}, "v", "[0, 1]"));
    // The first member of an empty object must come without a leading comma.
    ASSERT_TRUE(t.Set({std::string("c")}, "k", "null"));
    EXPECT_FALSE(t.Set({std::string("b"), std::string("y")}, "k", "1"));  // not an object
    EXPECT_EQ(
        "{\"a\": {\"x\": 2, \"w\": true}, \"b\": {\n    \"y\": [1, 2],\n    \"z\": \"q\",\n    \"v\": [0, 1]\n  }, "
        "\"c\": {\"k\": null}}",
        t.Text());
    EXPECT_EQ("q", t.String({std::string("b"), std::string("z")}));
    EXPECT_FALSE(t.Parse("{\"a\": }", error));
}

// The floor's box is 1 high and centred at -0.5, so its top is at y = 0. The mix of one-line and
// multi-line objects matters, since the tests compare this text byte for byte.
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
    // The old position text is 9 characters long. The crate falls from 3 to 0.015 above the
    // floor's top at 0, and x and z stay as they were.
    expected.replace(expected.find("[2, 3, 0]"), 9, "[2, 0.015, 0]");
    EXPECT_EQ(expected, Read("scenes/Yard.json"));

    // A preset adds the values that were left at their defaults to the component's own entry.
    out = edit.Run("Crate", "SurfaceSnapper", "Surface Snap/Use 1x1 Center Sample", {}, false);
    ASSERT_TRUE(out.ok) << out.error;
    // The 17 characters include the closing brace, because the new members go in before it. The
    // expected text builds on the first run's result, so this also checks that the second run
    // keeps the snapped position.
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
    // The crate has a SphereCollider and this action demands a BoxCollider, so it refuses.
    EditOutcome out = edit.Run("Crate", "ColliderGizmoTool", "Fit Box Collider To Child Renderers", {}, false);
    EXPECT_FALSE(out.ok);
    EXPECT_FALSE(out.written);
    // An ASSERT, because the next line reads the first log entry.
    ASSERT_FALSE(out.log.empty());
    EXPECT_NE(std::string::npos, out.log[0].find("must be a BoxCollider"));
    EXPECT_EQ(kScene, Read("scenes/Yard.json"));

    // An unknown object or action gives an outcome that is not ok, even though the component type
    // exists.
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
    // An asset has no objects, so the path is empty and the type names the asset itself.
    EditOutcome out = edit.Run("", "SpeedConfig", "Validate", {}, false);
    ASSERT_TRUE(out.ok) << out.error;
    std::string now = Read("Data/Speed.json");
    // Validate raises startLevel from 0 to 1. Searching across the line break shows that the odd
    // one-space indent and the next member were left alone.
    EXPECT_NE(std::string::npos, now.find("\"startLevel\": 1,\n \"baseRequiredSpeedPoint\": \"100\""));
}

// A grid baked from nothing is written in the form its file already has: the
// shipped keyboards, baked by this tool, come back byte for byte, a cell a line.
TEST_F(AuthorToolTest, ABakedGridIsWrittenInItsFilesOwnForm) {
    // Baking writes to the file, so the test works on a copy. The whole content is copied, since
    // the templates may refer to other files in it.
    std::filesystem::copy(CLACKRUN_SOURCE_DIR "/content", dir.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    for (const char* file : {"templates/keygrid/DeskKeyboard01.json", "templates/keygrid/DeskKeyboard02.json"}) {
        SCOPED_TRACE(file);
        const std::string shipped = Read(file);
        JsonText blank;
        std::string error;
        ASSERT_TRUE(blank.Parse(shipped, error)) << error;
        for (size_t i = 0; i < blank.Size({std::string("components")}); ++i) {
            JsonPath component{std::string("components"), i};
            // Only fields the component already has are emptied; adding one would change the form
            // that the bake has to restore.
            for (const char* field : {"cells", "bodyMaterials"})
                if (blank.Has({std::string("components"), i, std::string(field)})) blank.Set(component, field, "[]");
            // The grid as it was before its last bake, which raised the version by one.
            JsonPath version{std::string("components"), i, std::string("dataVersion")};
            // If the shipped version were 7, the blank would hold 6 and the bake would bring it
            // back to 7.
            if (blank.Has(version))
                blank.Set(component, "dataVersion", std::to_string(std::stoi(blank.ValueText(version)) - 1));
        }
        // Without this check the test could pass with nothing blanked, comparing the shipped text
        // with itself.
        ASSERT_NE(blank.Text(), shipped);
        Write(file, blank.Text());

        Content content(dir.Path());
        SceneEdit edit(content, file);
        ASSERT_TRUE(edit.Load(error)) << error;
        // The path "." stands for the template's root object. The type is left empty here and the
        // action is still found; the second run names the type.
        EditOutcome out = edit.Run(".", "", "Bake KeyCap Grid", {}, false);
        ASSERT_TRUE(out.ok) << out.error << "\n" << fmt::format("{}", fmt::join(out.log, "\n"));
        EXPECT_EQ(shipped, Read(file));
        // Baking again changes nothing but the version.
        out = edit.Run(".", "KeyCapBuilder", "Bake KeyCap Grid", {}, false);
        ASSERT_TRUE(out.ok) << out.error;
        // A second bake of the same keyboard must report a single change, so cells that came out
        // differently would show up here.
        ASSERT_EQ(1u, out.changes.size());
        EXPECT_NE(std::string::npos, out.changes[0].find("dataVersion"));
    }
}

TEST_F(AuthorToolTest, LaidOutValuesFollowTheFilesIndentAndSpacing) {
    JsonText t;
    std::string error;
    ASSERT_TRUE(t.Parse("{\n \"a\": [[0,1],[2,3]],\n \"b\": {\"k\":1}\n}", error)) << error;
    // The form is taken from the text itself: one space of indent, and no blank after commas and
    // colons.
    JsonForm form = t.Form();
    EXPECT_EQ(form.indent, 1u);
    EXPECT_FALSE(form.spaced);
    EXPECT_EQ(t.MemberIndent({}, "b"), 1u);
    ASSERT_TRUE(t.Parse("{\"roots\": [\n    {\"name\": \"A\", \"position\": [0, 1, 2]}\n]}", error)) << error;
    EXPECT_EQ(t.Form().indent, 4u);
    EXPECT_TRUE(t.Form().spaced);

    auto rows = nlohmann::ordered_json::parse("[[1,2],[3,4]]");
    // At a small indent the rows fit on one line, so they stay together.
    EXPECT_EQ(LayOut(rows, 1, {1, false}), "[[1,2],[3,4]]");
    // The same rows at an indent of 100 are broken up, one to a line and one level further in,
    // while each short inner row stays whole.
    const std::string in(100, ' ');
    EXPECT_EQ(LayOut(rows, 100, {2, true}), "[\n" + in + "  [1, 2],\n" + in + "  [3, 4]\n" + in + "]");
    // Objects break in the same way: the member moves to its own line, but its short array does
    // not.
    EXPECT_EQ(LayOut(nlohmann::ordered_json::parse(R"({"k":[1,2]})"), 100, {1, false}),
              "{\n" + in + " \"k\": [1,2]\n" + in + "}");
}

// The bar separates mantissa and exponent, as in "1.5|3". A letter suffix, E notation, empty text
// and a minus sign are all refused.
TEST_F(AuthorToolTest, AmountsMustBeDigitsOrMantissaAndExponent) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"150", true},      {"1.5|3", true}, {"2|12", true}, {"1.5K", false},
                 {"1.5E+03", false}, {"", false},     {"-3", false}};
    for (const Case& c : cases) EXPECT_EQ(c.ok, IsAmountText(c.text)) << c.text;
}

TEST_F(AuthorToolTest, CatalogRulesNameTheFileAndTheEntry) {
    // The index serves as both file number and SortPriority, so Trail00 is the first trail.
    // Doubled braces are fmt's way of writing a literal brace.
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
    // The duplicate is reported on the later file, Trail03, and the message goes on to name the
    // other user of the id.
    EXPECT_TRUE(Has(rules, "Data/Trail03.json: Trail03: id \"trail_01\" is also used by"));
    // Rules about the whole set count the four trails written here, so their lines are not tied to
    // a single file.
    EXPECT_TRUE(Has(rules, "TrailData: 4 trails, not 10"));
    EXPECT_TRUE(Has(rules, "trails flagged for gifts, fewer than 6"));
}

TEST_F(AuthorToolTest, WorldRulesFindMissingPartsAndMisplacedServices) {
    // The scene leaves out parts that a world needs, holds two components that do not belong in
    // this world and puts one tier on two podiums.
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
    // The second podium carries the breach and the first is named in it, so both can be found from
    // one line.
    EXPECT_TRUE(Has(rules, "scenes/world_02.json: Pads/B (BonusPodium): tier \"tier_01\" is also on Pads/A"));
    // Only world_02 was written, so world_01 must be reported as missing; the opposite check keeps
    // the rule from reporting every world.
    EXPECT_TRUE(Has(rules, "world_01: no world scene has this id"));
    EXPECT_FALSE(Has(rules, "world_02: no world scene"));
}

TEST_F(AuthorToolTest, CourseRulesFindGapsFallsAndMisplacedPoints) {
    // The areas name their definitions, and the thin trigger is judged by the speed at level 150,
    // so stages and speeds have to be there first.
    WriteStages();
    // The stage's area leaves a 10 m gap after the lobby's; only the stage has a catch floor; the entry point
    // is on the stage, the stage's teleport point in the lobby over nothing, the hazard a sliver.
    Write("scenes/world_02.json", R"({"roots": [
  {"name": "World", "components": [{"type": "WorldContext", "worldId": "world_02"}]},
  {"name": "Lobby", "position": [0, 5, 0], "components": [{"type": "BoxCollider", "isTrigger": true,
    "size": [20, 10, 20]}, {"type": "StageArea", "stageDefinition": "Lobby", "isSafeZone": true}]},
  {"name": "Stage1", "position": [0, 0, 30], "components": [{"type": "BoxCollider", "isTrigger": true,
    "size": [20, 20, 20]}, {"type": "StageArea", "stageDefinition": "Stage1"}]},
  {"name": "StageFloor", "position": [0, -6, 30], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "Catch", "position": [0, -5, 30], "components": [{"type": "BoxCollider", "isTrigger": true,
    "size": [20, 2, 20]}, {"type": "DamageTrigger", "damageOnStay": true}]},
  {"name": "Sliver", "position": [0, 0.5, 35], "components": [{"type": "BoxCollider", "isTrigger": true,
    "size": [4, 1, 0.1]}, {"type": "DamageTrigger"}]},
  {"name": "Entry", "position": [0, 0, 30], "components": [{"type": "WorldSpawnPoint"}]},
  {"name": "Point", "position": [0, 3, 5], "components": [{"type": "TeleportPoint", "stage": "Stage1"}]}
]})");
    auto rules = Rules();
    const std::string file = "scenes/world_02.json: ";
    // Along z the lobby covers -10 to 10 and the stage 20 to 40, so they do not abut. The entry at
    // z = 30 lies outside the lobby, while the stage's point at z = 5 lies inside it.
    for (const char* line :
         {"Stage1 (StageArea): does not abut the course of Lobby", "Lobby (StageArea): nothing catches a fall at",
          "Entry (WorldSpawnPoint): the entry point is not in the lobby's safe area",
          "Point (TeleportPoint): is not inside an area of its stage Stage1",
          "Point (TeleportPoint): has no solid ground under (0.0, 3.0, 5.0)",
          "Sliver: a trigger 0.10 m thin is crossed in one step at level 150"})
        EXPECT_TRUE(Has(rules, file + line)) << line;
    // The catch trigger spans z from 20 to 40 beneath the whole stage, so only the lobby may be
    // reported for falls.
    EXPECT_FALSE(Has(rules, "Stage1 (StageArea): nothing catches"));
}

TEST_F(AuthorToolTest, LifeAndPortalRulesNameTheBotsEnemiesAndPortals) {
    WriteStages();
    // The unlocked flags are swapped: the first treadmill is locked and the second is free.
    Write("Data/Treadmill01Data.json", R"({"type": "TreadmillData", "unlockedByDefault": false})");
    Write("Data/Treadmill02Data.json", R"({"type": "TreadmillData", "unlockedByDefault": true})");
    // SetUp does not create this directory, and the stream in Write would not create it either.
    std::filesystem::create_directories(dir.Path() / "GUI");
    Write("GUI/TrailsGUI.json", R"({"name": "TrailsGUI", "components": [{"type": "Canvas", "sortingOrder": 300}]})");
    // A later world whose way home is locked and stands on the open stage over a podium; an entry point that
    // spawns too few bots into a dead end, and a point far off the ground's navigation mesh; its one enemy is in
    // the lobby.
    Write("scenes/world_02.json", R"({"roots": [
  {"name": "World", "components": [{"type": "WorldContext", "worldId": "world_02"}]},
  {"name": "Lobby", "position": [0, 5, 0], "components": [{"type": "BoxCollider", "isTrigger": true,
    "size": [20, 10, 20]}, {"type": "StageArea", "stageDefinition": "Lobby", "isSafeZone": true}]},
  {"name": "Stage1", "position": [0, 5, 20], "components": [{"type": "BoxCollider", "isTrigger": true,
    "size": [20, 10, 20]}, {"type": "StageArea", "stageDefinition": "Stage1"}]},
  {"name": "Bots", "children": [
    {"name": "E", "position": [0, 0, 0], "components": [{"type": "BotPoint", "pointType": "Entry", "spawnCount": 3,
      "nextMovePoints": ["Bots/M:BotPoint"]}]},
    {"name": "M", "position": [0, 0, 5], "components": [{"type": "BotPoint", "pointType": "Move"}]},
    {"name": "W", "position": [0, 0, 8], "components": [{"type": "BotPoint", "pointType": "Win"}]},
    {"name": "Far", "position": [0, 0, 30], "components": [{"type": "BotPoint", "pointType": "Move",
      "nextWinPoints": ["Bots/W:BotPoint"]}]}
  ]},
  {"name": "Ground", "position": [0, -0.5, 2.5], "components": [{"type": "BoxCollider", "size": [20, 1, 10]}]},
  {"name": "Navigation", "components": [{"type": "NavMeshSurface"}]},
  {"name": "Enemy", "position": [0, 0, 2], "components": [{"type": "EnemyActor", "currentStage": "Lobby"}]},
  {"name": "Home", "position": [0, 0, 20], "components": [{"type": "WorldPortalAdsUnlock", "lockedAdsRoot": "Home/Locked",
    "watchAdsButton": "Home/Button:WatchAdsButton", "requiredAds": 2}], "children": [
    {"name": "Gate", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 1]},
      {"type": "WorldPortal", "targetScene": "world_01", "requiredLevel": 5}]},
    {"name": "Locked"},
    {"name": "Button", "components": [{"type": "WatchAdsButton"}]}
  ]},
  {"name": "Podium", "position": [0, 0, 20], "components": [{"type": "BoxCollider", "isTrigger": true,
    "size": [2, 2, 2]}, {"type": "WinsPodium"}]}
]})");
    auto rules = Rules();
    const std::string file = "scenes/world_02.json: ";
    // The lobby ends at z = 10, where the stage begins, so Home and the podium at z = 20 stand on
    // the open stage. The gate's box is 3 x 3 x 1 and the podium's 2 x 2 x 2 around the same
    // centre, hence the overlap. E leads only to M, and M leads nowhere, so neither has a route to
    // a Win point.
    for (const char* line :
         {"Bots: the entry points spawn 3 bots, not 8 to 12",
          "Bots/M (BotPoint): no route from this point ends at a Win point", "Bots/E (BotPoint): no route",
          "Enemy (EnemyActor): an enemy stands in the lobby", "Enemies: enemies on 1 stages, fewer than 2",
          "Home/Gate: a portal stands outside the safe zones", "Home/Gate: overlaps the podium Podium",
          "Podium: a podium stands outside the safe zones",
          "Home (WorldPortalAdsUnlock): the ad button Home/Button is not under the locked root",
          "Home (WorldPortalAdsUnlock): the portal back to an earlier world carries an ad unlock",
          "Home/Gate (WorldPortal): the portal back to an earlier world is not open",
          "Bots/Far (BotPoint): lies more than 2.5 m from the navigation mesh"})
        EXPECT_TRUE(Has(rules, file + line)) << line;
    // The ground ends at z = 7.5. W at 8 is 0.5 m beyond it, within the 2.5 m allowed, and M at 5
    // is on it, but Far at 30 is much too far away.
    EXPECT_FALSE(Has(rules, "Bots/W (BotPoint)"));
    EXPECT_FALSE(Has(rules, "Bots/M (BotPoint): lies"));
    EXPECT_TRUE(Has(rules, "Data/Treadmill01Data.json: Treadmill01Data: the first treadmill must be free"));
    EXPECT_TRUE(Has(rules, "GUI/TrailsGUI.json: TrailsGUI (Canvas): TrailsGUI draws at 300, not 200"));
}

// The shipped content keeps every rule; what is short is only what is still to ship.
TEST_F(AuthorToolTest, TheShippedContentBreaksNoRule) {
    // Reads the shipped directory directly, since checking rules needs no edits. A breach marked
    // as a shortfall passes, and EXPECT lets the loop go on to print every other one.
    Content content(CLACKRUN_SOURCE_DIR "/content");
    for (const Breach& b : CheckContentRules(content)) EXPECT_TRUE(b.shortfall) << b.Line();
}

}  // namespace
}  // namespace clackrun::author
