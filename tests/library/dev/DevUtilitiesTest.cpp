/*
 * Checks small development helpers: a periodic call counter, callbacks stored by name, sheet
 * parsing and download, camera fitting, the list of screens and a grid builder. The plain tests
 * work on bare objects, while the fixture tests need the runtime that LibraryTest sets up. The
 * download tests send a request through HttpClient to a loopback server, and its callback arrives
 * only as frames are stepped, so they poll with a bounded wait. The current client, service
 * address and screen size are static state, which the tests or their teardown put back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../core/LibraryFixture.h"
#include "../core/LoopbackServer.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "library/dev/AutoSizeCamera.h"
#include "library/dev/BaseGUIExtension.h"
#include "library/dev/DesignerComponents.h"
#include "library/dev/FrameDelayer.h"
#include "library/dev/Observer.h"
#include "library/dev/SheetReader.h"

namespace clackrun::testing {
namespace {

TEST(FrameDelayer, IsDueOnEveryDelayPlusOnethCall) {
    struct Case {
        int delay;
        std::vector<bool> calls;
    } cases[] = {
        {0, {true, true, true}}, {1, {false, true, false, true}}, {2, {false, false, true, false, false, true}}};
    for (const Case& c : cases) {
        // Check advances the delayer's own count, so each case needs a fresh one. With delay 2 the
        // calls give false, false, true, and then the count starts over: a period of three calls.
        FrameDelayer delayer(c.delay);
        std::vector<bool> got;
        for (size_t i = 0; i < c.calls.size(); ++i) got.push_back(delayer.Check());
        EXPECT_EQ(got, c.calls) << c.delay;
    }
}

TEST(Observer, NamedCallbacksRunInOrderAndLeaveOneByOne) {
    Observer observer;
    std::vector<int> ran;
    Action first([&] { ran.push_back(1); });
    Action second([&] { ran.push_back(2); });
    observer.RegisterEvent("step", first);
    observer.RegisterEvent("step", second);
    observer.PatchEvent("step");
    // A name that nobody registered is ignored: the list below still holds just the two runs of
    // step.
    observer.PatchEvent("missing");
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));

    // Removal matches the Action itself and not the name alone. This one equals neither registered
    // Action, so both stay; the next line takes out only the first, and one more patch adds a
    // single 2.
    observer.UnregisterEvent("step", Action([&] { ran.push_back(9); }));  // never registered
    observer.UnregisterEvent("step", first);
    observer.PatchEvent("step");
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 2}));
    observer.UnregisterEvent("step", second);
    observer.PatchEvent("step");
    EXPECT_EQ(ran.size(), 3u);
    // A name whose callbacks have all left still counts as present until ClearEvents drops it.
    EXPECT_TRUE(observer.HasEvent("step"));
    observer.ClearEvents();
    EXPECT_FALSE(observer.HasEvent("step"));
}

class AnimationEventTest : public LibraryTest {};

TEST_F(AnimationEventTest, AClipEventNamesTheCallbacksToRun) {
    SceneObject& figure = SceneObject::Create("Figure");
    AnimationEventTrigger& trigger = figure.AddComponent<AnimationEventTrigger>();
    int steps = 0;
    trigger.RegisterEvent("footstep", Action([&] { ++steps; }));
    // Running the action found by name, with a text argument, also checks that PatchEvent is
    // registered with the type information. Nothing is registered for jump, so steps stays at 1.
    const ActionInfo* patch = TypeOf<AnimationEventTrigger>()->FindAction("PatchEvent");
    ASSERT_NE(patch, nullptr);
    patch->run(trigger, std::string("footstep"));
    patch->run(trigger, std::string("jump"));
    EXPECT_EQ(steps, 1);
}

TEST(SheetData, ValuesAreFoundByTrimmedExactKeys) {
    SheetData data = SheetReader::Parse(R"({"range": "A1:D5", "majorDimension": "ROWS", "values": [
        ["lonely"], [" speed ", " 12 "], ["speed", "13"], ["tiers", " 1", "2 ", "3"], ["tiers", "4", "5"],
        ["pair", "only"], ["Speed", "99"]]})");
    EXPECT_EQ(data.range, "A1:D5");
    // Keys are compared after trimming and the first match wins: " speed " gives 12, the later 13
    // is passed over, and Speed differs in case.
    EXPECT_EQ(data.GetValue("speed"), "12");
    // A key without a value cell reads the same as a key that is absent, so a caller cannot tell
    // the two apart from the result.
    EXPECT_EQ(data.GetValue("lonely"), "");
    EXPECT_EQ(data.GetValue("nothing"), "");
    // Rows that share a key are joined in sheet order: 1, 2, 3 from the first tiers row, then 4, 5
    // from the second.
    EXPECT_EQ(data.GetValues("tiers"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // A row with a single value after its key is not taken as a list.
    EXPECT_TRUE(data.GetValues("pair").empty());
    // Bad input has to come back as a sheet without rows instead of throwing, including valid JSON
    // of the wrong shape, such as a top-level array or values that is a number.
    for (const char* body : {"", "not json", "[1, 2]", R"({"values": 3})", R"({"values": "a"})"}) {
        EXPECT_TRUE(SheetReader::Parse(body).values.empty()) << body;
    }
    // Cells that are not texts read as their JSON; a row that is not a list is empty.
    SheetData mixed = SheetReader::Parse(R"({"values": [7, ["a", 1.5]]})");
    EXPECT_EQ(mixed.GetValue("a"), "1.5");
    // The bad row keeps its place as an empty entry, so the rows after it keep their indices.
    EXPECT_TRUE(mixed.values[0].empty());
}

class SheetReaderTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        HttpClient::SetCurrent(&http);
        runtime->AddSystem(std::make_unique<HttpSystem>());
        logSink = Log::AddSink([this](const LogLine& line) { log.push_back(line.text); });
    }
    void TearDown() override {
        // The sink captures this, so it must be gone before the fixture is.
        Log::RemoveSink(logSink);
        // The runtime takes HttpSystem down with it while the client is still current; only then
        // is the pointer to the member http cleared.
        runtime.reset();
        HttpClient::SetCurrent(nullptr);
        SheetReader::serviceAddress.clear();
        LibraryTest::TearDown();
    }
    // Alternates 1 ms of real time, in which the server can answer, with a frame that lets the
    // runtime deliver the answer. After 3000 rounds it gives up, so a lost reply fails the test
    // instead of hanging it. The condition is evaluated once more at the end and must bear being
    // called repeatedly.
    bool StepUntil(const std::function<bool()>& test) {
        for (int i = 0; i < 3000 && !test(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return test();
    }

    HttpClient http;
    LoopbackServer server;
    int logSink = 0;
    std::vector<std::string> log;
};

TEST_F(SheetReaderTest, ReadsTheSheetAndKeepsTheKeyOutOfTheLog) {
    server.Route("/v4/spreadsheets/doc/values/Tuning", 200, R"({"values": [["speed", "12"], ["x"]]})");
    SheetReader::serviceAddress = server.Url("");
    EXPECT_EQ(SheetReader::GetLink("secret", "doc", "Tuning"),
              server.Url("/v4/spreadsheets/doc/values/Tuning?key=secret"));
    std::optional<SheetData> got;
    SheetReader::ReadFromSheet("secret", "doc", "Tuning", [&](const SheetData& data) { got = data; });
    // The callback must not run inside ReadFromSheet itself, only during a later step.
    EXPECT_FALSE(got);
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->GetValue("speed"), "12");
    EXPECT_EQ(server.LastRequest(), "/v4/spreadsheets/doc/values/Tuning?key=secret");
    // The key has to be in the request but in no log line. Looking for a logged value as well
    // proves that the sink received lines, since the loop would pass on an empty log.
    bool sawValue = false;
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        sawValue = sawValue || line.find("[Sheet value] speed: 12") != std::string::npos;
    }
    EXPECT_TRUE(sawValue);
}

TEST_F(SheetReaderTest, AFailedRequestGivesASheetWithoutRows) {
    for (std::string address : {server.Url("/nothing-here"), LoopbackServer::RefusedUrl(), std::string()}) {
        SheetReader::serviceAddress = address;
        std::optional<SheetData> got;
        // A failure still reaches the callback, so a caller waiting for the sheet is not left
        // hanging.
        SheetReader::ReadFromSheet("k", "doc", "Tuning", [&](const SheetData& data) { got = data; });
        ASSERT_TRUE(StepUntil([&] { return got.has_value(); })) << address;
        EXPECT_TRUE(got->values.empty());
    }
}

class CameraFitTest : public LibraryTest {};

TEST_F(CameraFitTest, AWiderScreenScalesSizeAndFieldOfView) {
    Vec2 saved = Canvas::ScreenSize();
    Canvas::SetScreenSize({2400, 1080});
    SceneObject& object = SceneObject::Create("Camera");
    // Kept inactive until the camera has its values, so that the fitting on activation starts from
    // 4 and 40. Both then grow by the same 1.25, to 5 and 50.
    object.SetActive(false);
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographicSize = 4;
    camera.fieldOfView = 40;
    object.AddComponent<AutoSizeCamera>();
    object.SetActive(true);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 50);
    Canvas::SetScreenSize(saved);
}

TEST_F(CameraFitTest, ScreensAreListedWithoutTheirBase) {
    std::vector<std::string> screens = BaseGUIExtension::AllImplements();
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "BaseGUI"), 0);
    // Exactly 1 also rules out a screen being listed twice.
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "RateGUI"), 1);
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "TransitionGUI"), 0);  // not a screen
}

TEST_F(CameraFitTest, AGridOfCopiesReplacesTheChildren) {
    std::unique_ptr<SceneObject> prefab = SceneObject::CreateDetached("Tile");
    prefab->MarkTemplate();
    SceneObject& root = SceneObject::Create("Grid");
    SceneObject::Create("old", &root.GetTransform());
    GridSort& grid = root.AddComponent<GridSort>();
    grid.prefab = prefab.get();
    grid.xCount = 3;
    grid.zCount = 2;
    grid.distanceX = 2;
    grid.distanceZ = 1;
    grid.XAnchor = SortAnchor::Middle;
    TypeOf<GridSort>()->FindAction("Sort")->run(grid, {});
    // Destruction is deferred, so the old child is flushed out before counting; 3 x 2 = 6 tiles
    // remain.
    runtime->FlushDestroys();
    ASSERT_EQ(root.GetTransform().ChildCount(), 6u);
    // Three columns 2 apart around the middle stand at x = -2, 0 and 2. Z has no anchor set here
    // and starts at 0, so the second row is at z = 1 and the last tile at (2, 0, 1).
    EXPECT_EQ(root.GetTransform().GetChild(0).LocalPosition(), Vec3(-2, 0, 0));
    EXPECT_EQ(root.GetTransform().GetChild(5).LocalPosition(), Vec3(2, 0, 1));
}

}  // namespace
}  // namespace clackrun::testing
