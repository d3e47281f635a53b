/*
 * Exercises content loading end to end: each test writes JSON into a temporary directory, loads it
 * through Content and inspects the resulting objects or the error text. The fixture builds on
 * SceneTest, which supplies the runtime, and adds the classes the JSON names, so registration must
 * come before any load. Loaded scenes are handed to the runtime, where paths have become live
 * references and events can be invoked. Failures are read back as joined strings and matched by
 * substring.
 */
#include "engine/scene/Content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SceneFixture.h"
#include "engine/core/DesignerEvent.h"

namespace clackrun::testing {
namespace {

struct SpeedData : Asset {
    static void Describe(Type<SpeedData>& type) {
        // FormerName applies to the field declared just before it, so "pace" in a file fills
        // speed.
        type.Base<Asset>().Field("speed", &SpeedData::speed).FormerName("pace").Field("levels", &SpeedData::levels);
    }
    float speed = 0;
    std::vector<int32_t> levels;
};

enum class Mood { Calm, Angry };

// Inside a test body the name Step finds the fixture's method that runs frames, not this struct,
// which is reached through Door::steps.
struct Step {
    static void Describe(Type<Step>& type) { type.Field("name", &Step::name).Field("at", &Step::at); }
    std::string name;
    glm::vec3 at{0};
};

// Has one field for each kind of value the loader must handle: asset, template and component
// references, enum, list of structs, event and colour.
class Door : public Component {
public:
    static void Describe(Type<Door>& type) {
        type.Base<Component>()
            .Field("data", &Door::data)
            .Field("prefab", &Door::prefab)
            .Field("partner", &Door::partner)
            .Field("mood", &Door::mood)
            .Field("steps", &Door::steps)
            .Field("onOpen", &Door::onOpen)
            .Field("tint", &Door::tint)
            .Action("Open", &Door::Open)
            .Action("Add", &Door::Add);
    }
    void Open() { ++opened; }
    void Add(int amount) { opened += amount; }

    Ref<SpeedData> data;
    Ref<SceneObject> prefab;
    Ref<Door> partner;
    Mood mood = Mood::Calm;
    std::vector<Step> steps;
    DesignerEvent onOpen;
    Color tint;
    // Left out of Describe, so content can't set it; it changes only through the two actions,
    // which lets a test count what an event called.
    int opened = 0;
};

class ContentTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The type registry is global and outlives each fixture, so these types are added once per
        // process, after the base SetUp has registered the scene classes.
        static bool registered = false;
        if (!registered) {
            auto& types = TypeRegistry::Global();
            types.AddEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
            types.Add<SpeedData>("SpeedData");
            types.Add<Door>("Door");
            registered = true;
        }
        root = std::filesystem::temp_directory_path() /
               ("clackrun-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name holds the seed and the test name, which a later run can repeat, so leftovers
        // are cleared before the directories are made.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
        content = std::make_unique<Content>(root);
    }
    void TearDown() override {
        content.reset();
        SceneTest::TearDown();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        // The stream is a temporary: it closes at the end of the statement, so the text is on disk
        // before the caller loads it. An existing file is overwritten.
        std::ofstream(root / path) << text;
    }
    // The errors the load gave, joined, for matching.
    std::string Errors() {
        std::string all;
        for (auto& e : content->Errors()) all += e + "\n";
        return all;
    }

    std::filesystem::path root;
    std::unique_ptr<Content> content;
};

TEST_F(ContentTest, SceneWithTemplateOverridesReferencesAndEvents) {
    Write("Data/Base.json", R"({"type": "SpeedData", "speed": 2.2, "levels": [1, 2, 3]})");
    // Gives only speed, so 5 replaces the base's 2.2 while levels must still arrive as 1, 2, 3
    // from Base.
    Write("Data/Fast.json", R"({"type": "SpeedData", "inherit": "Base", "speed": 5})");
    Write("templates/DoorKit.json", R"({
        "name": "DoorKit",
        "components": [{"type": "Door", "partner": "Frame", "mood": "Angry"}],
        "children": [{"name": "Frame", "position": [0, 1, 0], "components": [{"type": "Door"}]}]})");
    // Switch comes before Gate yet its event targets Gate, so paths can only be resolved once the
    // later root exists. In the override, ":Door" picks the component on the template's root, and
    // "Frame" picks the child object.
    Write("scenes/Level.json", R"({"roots": [
        {"name": "Switch", "components": [{"type": "Door", "data": "Fast",
            "prefab": {"template": "templates/DoorKit"},
            "onOpen": [{"target": "Gate", "action": "Open"}, {"target": "Gate/Frame", "action": "Add", "argument": 5}],
            "steps": [{"name": "a", "at": [1, 2, 3]}], "tint": "#FF8000"}]},
        {"template": "templates/DoorKit", "name": "Gate", "position": [10, 0, 0],
         "override": {":Door": {"mood": "Calm"}, "Frame": {"active": false}}}]})");

    std::string error;
    auto scene = content->LoadScene("Level", error);
    ASSERT_TRUE(scene) << error;
    Scene& loaded = runtime->AddScene(std::move(scene), true);
    SceneObject& gate = *loaded.Roots()[1];
    Door* sw = loaded.Roots()[0]->GetComponent<Door>();
    Door* gateDoor = gate.GetComponent<Door>();
    Door* frameDoor = gate.GetTransform().Find("Frame")->Owner().GetComponent<Door>();

    EXPECT_EQ(gate.Name(), "Gate");
    EXPECT_EQ(gate.GetTransform().Position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(gateDoor->mood, Mood::Calm);
    EXPECT_EQ(gateDoor->partner.Get(), frameDoor);  // remapped into the instance
    EXPECT_FALSE(frameDoor->Owner().ActiveSelf());
    ASSERT_TRUE(sw->data);
    EXPECT_FLOAT_EQ(sw->data->speed, 5);
    EXPECT_EQ(sw->data->levels, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(sw->data.Get(), content->Load<SpeedData>("Data/Fast"));  // one instance per asset
    EXPECT_EQ(sw->prefab.Get(), content->Load<SceneObject>("templates/DoorKit"));
    EXPECT_TRUE(sw->prefab->IsTemplate());
    EXPECT_EQ(sw->steps.at(0).at, glm::vec3(1, 2, 3));
    // Green is the middle pair of #FF8000: hex 80 is 128, giving 128/255, about 0.502.
    EXPECT_FLOAT_EQ(sw->tint.g, 128.0f / 255.0f);

    sw->onOpen.Invoke();
    EXPECT_EQ(gateDoor->opened, 1);
    // Frame was made inactive by the override, yet the action still reaches it, and the argument 5
    // arrives as the amount.
    EXPECT_EQ(frameDoor->opened, 5);
}

TEST_F(ContentTest, AFieldsFormerNameStillLoads) {
    Write("Data/Old.json", R"({"type": "SpeedData", "pace": 3.5})");
    const SpeedData* old = content->Load<SpeedData>("Data/Old");
    ASSERT_TRUE(old) << Errors();
    EXPECT_FLOAT_EQ(old->speed, 3.5f);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ContentTest, BadContentSaysWhereAndNeverCrashes) {
    struct Case {
        const char* name;
        std::string scene;
        const char* expected;
    };
    std::string deep(200, '[');
    // A holds B and B holds A, so expanding either would never end; the "cycle" case enters the
    // loop through A.
    Write("templates/A.json", R"({"name": "A", "children": [{"template": "templates/B"}]})");
    Write("templates/B.json", R"({"name": "B", "children": [{"template": "templates/A"}]})");
    // Each expected text is a fragment of the message. In "malformed" the stray brace follows a
    // newline, so the position must start with 2.
    const Case cases[] = {
        {"malformed", "{\"roots\": [\n  {\"name\": }]}", "scenes/Case.json: 2:"},
        {"unknown field", R"({"roots": [{"components": [{"type": "Door", "colour": 1}]}]})",
         "roots[0]/components[0] (Door): unknown field 'colour'"},
        {"unknown class", R"({"roots": [{"components": [{"type": "Nope"}]}]})", "unknown class 'Nope'"},
        {"wrong kind", R"({"roots": [{"components": [{"type": "Door", "mood": 3}]}]})", "(Door).mood: expected a name"},
        {"bad enum", R"({"roots": [{"components": [{"type": "Door", "mood": "Sad"}]}]})", "'Sad' is not one of: Calm"},
        {"missing path", R"({"roots": [{"components": [{"type": "Door", "partner": "Nowhere"}]}]})",
         "no object at 'Nowhere'"},
        {"missing asset", R"({"roots": [{"components": [{"type": "Door", "data": "Ghost"}]}]})",
         "no asset named 'Ghost'"},
        {"too deep", "{\"roots\": " + deep + std::string(200, ']') + "}", "nested more than"},
        {"cycle", R"({"roots": [{"template": "templates/A"}]})", "refers to itself"},
        {"unknown action", R"({"roots": [{"name": "X", "components": [{"type": "Door",
            "onOpen": [{"target": "X", "action": "Fly"}]}]}]})",
         "has an action 'Fly'"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        Write("scenes/Case.json", c.scene);
        std::string error;
        EXPECT_FALSE(content->LoadScene("Case", error)) << c.name;
        EXPECT_NE(Errors().find(c.expected), std::string::npos) << c.name << "\n" << Errors();
        // A fresh Content drops the errors and any loaded state, so one case's message can't
        // satisfy the next case's match.
        content = std::make_unique<Content>(root);
    }
}

TEST_F(ContentTest, SingleModeLoadKeepsKeptRootsAndFinishesInALaterFrame) {
    Write("scenes/One.json", R"({"roots": [{"name": "Old", "components": [{"type": "Probe"}]},
                                           {"name": "Keeper", "components": [{"type": "Probe"}]}]})");
    Write("scenes/Two.json", R"({"roots": [{"name": "New", "components": [{"type": "Probe"}]}]})");
    Write("scenes/build.json", R"({"scenes": ["One", "Two"]})");
    // LoadSceneAsync is given just a name, so the runtime needs this source to turn it into a
    // scene, and the build list to give it an index.
    runtime->SetSceneSource(content->SceneSource());
    runtime->SetBuildScenes(content->BuildScenes());
    std::string error;
    runtime->AddScene(content->LoadScene("One", error), true);
    runtime->KeepAcrossLoads(*SceneObject::Find("Keeper"));
    // Uses up the FirstFrame hooks; the Take after it empties the journal, so the later comparison
    // starts clean.
    Step();
    Take();

    Ref<SceneLoad> load = runtime->LoadSceneAsync("Two");
    EXPECT_FALSE(load->isDone);
    bool completed = false;
    // The outcome is copied out here because the load handle reads as none once the load has
    // finished.
    load->completed.Add([&](SceneLoad& l) { completed = l.succeeded; });
    // Done at the end of the next frame, never inside the request.
    Step();
    EXPECT_TRUE(completed);
    EXPECT_FALSE(load);
    // The old scene runs its whole frame first, then Old is torn down before New is created.
    // Keeper gets neither Disable nor Destroy.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Old.Frame", "Keeper.Frame", "Old.Disable", "Old.Destroy", "New.Create",
                                                "New.Enable"}));
    EXPECT_EQ(runtime->ActiveScene().Name(), "Two");
    // Counted from 0 in build.json: One is 0, Two is 1.
    EXPECT_EQ(runtime->ActiveScene().BuildIndex(), 1);
    EXPECT_NE(SceneObject::Find("Keeper"), nullptr);
    EXPECT_EQ(SceneObject::Find("Old"), nullptr);

    // Three has neither a file nor a place in the build list.
    Ref<SceneLoad> missing = runtime->LoadSceneAsync("Three");
    Step(2);
    EXPECT_EQ(runtime->ActiveScene().Name(), "Two");  // a failed load leaves the world alone
}

TEST_F(ContentTest, CheckAllRunsValidationHooks) {
    struct Strict : Asset {
        static void Describe(Type<Strict>& type) {
            type.Base<Asset>().Field("limit", &Strict::limit).Validate(&Strict::Check);
        }
        void Check(ValidationReport& report) const {
            if (limit <= 0) report.Error("limit must be positive");
        }
        int32_t limit = 0;
    };
    // Must be registered before CheckAll, which meets the class by this name in the files.
    TypeRegistry::Global().Add<Strict>("StrictData");
    Write("Data/Good.json", R"({"type": "StrictData", "limit": 3})");
    Write("Data/Bad.json", R"({"type": "StrictData", "limit": -1})");
    Write("scenes/build.json", R"({"scenes": ["Missing"]})");
    // Nothing was loaded beforehand, so CheckAll has to read the files itself. Good.json passes
    // with limit 3 and must add no entry; Bad.json fails with -1.
    auto problems = content->CheckAll();
    ASSERT_EQ(problems.size(), 2u);
    // The asset's name, Bad, comes from the file name, as the JSON gives none.
    EXPECT_EQ(problems[0], "Data/Bad.json: Bad: limit must be positive");
    EXPECT_EQ(problems[1], "scenes/build.json: no scene 'Missing'");
}

}  // namespace
}  // namespace clackrun::testing
