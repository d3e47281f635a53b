/*
 * Runs the world loader through first starts, restored saves, world changes, refusals and
 * failures, with scenes built in code. The scene source looks up a WorldShape by scene name, so a
 * test changes the shape first and then lets Boot or LoadWorld pick it up. Boot only creates the
 * loader; the first Step starts the load, and Settle steps until it has ended either way. Results
 * are read from the loader's state, the announced list and the captured log.
 * KeycapSpawner::isSpawning is static, so Fresh resets it along with store, shapes and log.
 */
#include "app/AppManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/save/SaveSystem.h"
#include "app/world/WorldContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Content.h"
#include "engine/storage/TempDir.h"
#include "keycap/spawner/KeycapSpawner.h"
#include "library/gui/GUIController.h"
#include "publisher/PublisherFixture.h"
#include "publisher/loading/LoadingGUI.h"
#include "world/WorldFixture.h"

namespace clackrun::testing {

using State = AppManager::WorldLoadState;

// How a world scene built in code differs from a good one.
struct WorldShape {
    // Left empty, the world takes its scene's name as its id.
    std::string worldId;
    // Only 1 gives a loadable world; 0 and 2 are the failing cases.
    int contexts = 1;
    bool contextEnabled = true;
    bool spawner = true;
    std::function<void()> onBuild;  // runs when the scene is built, before it is swapped in
};

// A boot scene with the save and the world loader, and world scenes built in code.
class AppManagerTest : public PublisherTest {
protected:
    // The listener is added before Fresh, which empties the list at its end. An announcement with
    // no world is kept as "none", so the order of leaving and entering can be compared.
    void SetUp() override {
        PublisherTest::SetUp();
        changed = AppManager::ActiveWorldChanged.Add(
            [this](WorldContext* world) { announced.push_back(world ? world->WorldId() : "none"); });
        Fresh();
    }
    void TearDown() override {
        // The event is static and the listener writes into this fixture, so it has to go before
        // the fixture does.
        AppManager::ActiveWorldChanged.Remove(changed);
        PublisherTest::TearDown();
        Content::SetCurrent(nullptr);
        content.reset();
        dir.reset();
    }
    // A new process on an empty store.
    void Fresh() {
        // The old process ends before its store is replaced, and the new store is current before
        // the new process starts, so neither runs on the other's data.
        EndProcess();
        // On a file of its own, so that writes really flush.
        PreferenceStore::SetCurrent(nullptr);
        dir = std::make_unique<TempDir>();
        prefs = std::make_unique<PreferenceStore>();
        ASSERT_TRUE(prefs->Open(dir->Path() / "prefs.db"));
        PreferenceStore::SetCurrent(prefs.get());
        NewProcess();
        content = std::make_unique<Content>(std::filesystem::path(CLACKRUN_SOURCE_DIR) / "content");
        Content::SetCurrent(content.get());  // for the loading screen
        // A static flag outlives the simulated process; a value left raised by an earlier case
        // would hold up the next load.
        KeycapSpawner::isSpawning = false;
        worlds.clear();
        // "bare" is a scene that loads but is no world. The spaces in the id of "world_02" are
        // there to show trimming.
        worlds["bare"].contexts = 0;
        worlds["bare"].spawner = false;
        worlds["world_02"].worldId = "  second ";
        announced.clear();
        log.Take();
        // "broken" is listed on purpose: it passes the check on names and fails only when the
        // scene is asked for. "Boot" is listed too, yet must be refused as a world.
        runtime->SetBuildScenes({"Boot", "world_01", "world_02", "bare", "broken"});
        runtime->SetSceneSource([this](std::string_view name, std::string& error) -> std::unique_ptr<Scene> {
            if (name == "broken") {
                error = "unreadable";
                return nullptr;
            }
            // The map makes a default shape for a name without one, which is how "world_01"
            // becomes a good world.
            WorldShape& shape = worlds[std::string(name)];
            if (shape.onBuild) shape.onBuild();
            auto scene = std::make_unique<Scene>(std::string(name));
            auto root = SceneObject::CreateDetached("World");
            for (int i = 0; i < shape.contexts; ++i) {
                WorldContext& context = root->AddComponent<WorldContext>();
                context.worldId = shape.worldId;
                if (i == 0) {
                    FurnishWorld(*root, context);
                } else {
                    // Further contexts borrow the first one's parts, so that with two of them the
                    // count is the only thing wrong.
                    WorldContext& first = *root->GetComponent<WorldContext>();
                    context.player = first.player;
                    context.defaultEntryPoint = first.defaultEntryPoint;
                    context.defaultEntryStage = first.defaultEntryStage;
                    context.stageSystem = first.stageSystem;
                    context.bonusSpeedPointSystem = first.bonusSpeedPointSystem;
                    context.speedGainSystem = first.speedGainSystem;
                    context.trailVisual = first.trailVisual;
                    context.trailParticleWorldRoot = first.trailParticleWorldRoot;
                    context.trailTargetCamera = first.trailTargetCamera;
                    context.teleportSystem = first.teleportSystem;
                    context.recoverySystem = first.recoverySystem;
                    context.levelUpFeedback = first.levelUpFeedback;
                    context.summonedTreadmillRoot = first.summonedTreadmillRoot;
                }
                // Disabled only after it is fully furnished, so the case tests the enabled state
                // and not a missing part.
                context.SetEnabled(shape.contextEnabled);
            }
            if (shape.spawner) root->AddComponent<KeycapSpawner>();
            scene->AddRoot(std::move(root));
            return scene;
        });
    }
    // The initial scene is set while the object is being made. Nothing loads until the test steps,
    // which leaves room to add objects first.
    AppManager& Boot(const std::string& initial = "world_01") {
        SceneObject& root = Spawn<DontDestroyTag, SaveSystem, AppManager>("Boot", [&](SceneObject& o) {
            o.GetComponent<AppManager>()->initialWorldScene = initial;
            AddPersistentServices(o);
        });
        return *root.GetComponent<AppManager>();
    }
    // Call it after Fresh, which replaces the store, and before the SaveSystem starts. The id "x"
    // belongs to no world here, so a restore that works must have gone by scene name. The name is
    // pasted in unescaped and must hold no quotes or backslashes.
    void SaveLastWorld(const std::string& scene) {
        prefs->SetString("QZL.Save.Primary",
                         R"({"version": 8, "app": {"lastWorldScene": ")" + scene + R"(", "lastWorldId": "x"}})");
    }
    // Errors of the loader and the world; the loading screen's lack of an ad manager is not one.
    int Errors() const {
        int n = 0;
        // rfind with position 0 can match only at the very start, which makes it a prefix test. An
        // error line that begins with the tag adds 0.
        for (auto& line : log.Lines()) n += line.level == LogLevel::Error && line.text.rfind("[LoadingGUI]", 0) != 0;
        return n;
    }
    // Steps until the load routine has ended; false after a few seconds.
    bool Settle(AppManager& app) {
        // Both parts are needed: a load can be resolved, by success or failure, while its routine
        // is still running and LoadWorld still refuses.
        return StepUntil([&] { return app.IsWorldLoadResolved() && !app.IsTransitionRunning(); }, 5);
    }

    std::unique_ptr<TempDir> dir;
    std::unique_ptr<Content> content;
    std::map<std::string, WorldShape> worlds;
    std::vector<std::string> announced;
    Event<WorldContext*>::Id changed{};
    LogCapture log;
};

TEST_F(AppManagerTest, FirstStartEntersTheInitialWorldRecordsItAndAnnouncesIt) {
    AppManager& app = Boot();
    Step();  // start-up runs at the boot scene's first frame
    EXPECT_TRUE(app.IsTransitionRunning());
    EXPECT_EQ(app.LoadState(), State::Loading);
    EXPECT_TRUE(KeycapSpawner::isSpawning);  // raised before the scene exists
    LoadingGUI* screen = GUIController::Ins()->GetGUI<LoadingGUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_EQ(RenderSystem::lodBias, 3);
    ASSERT_TRUE(Settle(app));

    EXPECT_TRUE(app.IsSceneLoaded());
    // Tokens count the loads that began, so the first one is 1.
    EXPECT_EQ(app.ActiveTransitionToken(), 1);
    ASSERT_NE(app.ActiveWorld(), nullptr);
    EXPECT_EQ(app.ActiveWorld()->WorldId(), "world_01");  // a blank id takes the scene's name
    EXPECT_TRUE(app.ActiveWorld()->IsReady());
    // Exactly one entry: with no world to leave, no "none" comes before it.
    EXPECT_EQ(announced, std::vector<std::string>{"world_01"});
    EXPECT_FALSE(KeycapSpawner::isSpawning);
    EXPECT_TRUE(log.Contains("World Loaded", LogLevel::Info));
    EXPECT_EQ(Errors(), 0);

    SaveSystem& save = *SaveSystem::Ins();
    EXPECT_EQ(save.Data().app.lastWorldScene, "world_01");
    EXPECT_EQ(save.Data().app.lastWorldId, "world_01");
    EXPECT_FALSE(save.IsDirty());  // written at the end of the frame that made it
    // The bar runs its full first-start length, then the screen closes: the world is resolved.
    EXPECT_TRUE(StepUntil([&] { return !screen->IsOpen(); }, 20));
}

TEST_F(AppManagerTest, TheSavedWorldIsRestoredOnlyWhenItIsAWorldSceneOfTheBuild) {
    struct Case {
        std::string saved;
        std::string loaded;
        bool warns;
    };
    // The spaced name is trimmed and accepted. An empty one falls back without a warning, since
    // nothing was saved. The rest warn: "gone" is not in the build, "Boot" is no world, and a path
    // is refused even when it ends in a valid name.
    for (const Case& c : std::vector<Case>{{" world_02 ", "world_02", false},
                                           {"", "world_01", false},
                                           {"gone", "world_01", true},
                                           {"Boot", "world_01", true},
                                           {"scenes/world_02", "world_01", true},
                                           {"../world_02", "world_01", true}}) {
        SCOPED_TRACE(c.saved);
        // Each case needs a process of its own, and the save must be in the store before Boot.
        Fresh();
        SaveLastWorld(c.saved);
        AppManager& app = Boot();
        ASSERT_TRUE(Settle(app));
        EXPECT_EQ(app.RequestedScene(), c.loaded);
        EXPECT_TRUE(app.IsSceneLoaded());
        EXPECT_EQ(log.Contains("is unavailable. Falling back to 'world_01'.", LogLevel::Warning), c.warns);
    }
}

TEST_F(AppManagerTest, LoadWorldIsRefusedDuringALoadAndForNamesThatAreNoWorldScene) {
    AppManager& app = Boot();
    Step();
    EXPECT_FALSE(app.LoadWorld("world_02"));  // silently: the running load stays
    // A refused call starts no transition, so the token does not move.
    EXPECT_EQ(app.ActiveTransitionToken(), 1);
    EXPECT_EQ(Errors(), 0);
    ASSERT_TRUE(Settle(app));

    EXPECT_FALSE(app.LoadWorld("  "));
    EXPECT_TRUE(log.Contains("[AppManager] Cannot load a World without a scene name.", LogLevel::Error));
    // " world_02" fails here although the same spacing is accepted from the save: LoadWorld takes
    // the name as given and does not trim it.
    for (std::string name : {"nowhere", "Boot", " world_02"}) {
        EXPECT_FALSE(app.LoadWorld(name)) << name;
        EXPECT_TRUE(
            log.Contains("[AppManager] Scene '" + name + "' is not available in Build Settings.", LogLevel::Error));
    }
    EXPECT_EQ(app.ActiveTransitionToken(), 1);
    // Refusals leave the finished load's result as it was.
    EXPECT_EQ(app.LoadState(), State::Succeeded);
}

TEST_F(AppManagerTest, TheNextWorldDetachesTheOldOneFirstAndReenteringLeavesTheSaveClean) {
    AppManager& app = Boot();
    ASSERT_TRUE(Settle(app));
    // A Ref turns false once its object is gone, which is checked below; a raw pointer would
    // dangle.
    Ref<WorldContext> first = app.ActiveWorld();
    // Starts the switch from a clean save, so the dirty check in the hook below speaks of the
    // switch alone.
    SaveSystem::Ins()->SaveIfDirty();

    worlds["world_02"].onBuild = [&] {
        // The old world was detached and told to exit before this scene was built.
        EXPECT_EQ(app.ActiveWorld(), nullptr);
        EXPECT_FALSE(first->IsReady());
        EXPECT_FALSE(first->IsBound());
        EXPECT_FALSE(SaveSystem::Ins()->IsDirty());
    };
    ASSERT_TRUE(app.LoadWorld("world_02"));
    ASSERT_TRUE(Settle(app));
    EXPECT_EQ(app.ActiveWorld()->WorldId(), "second");  // trimmed
    // The "none" between the two ids shows that listeners are told of the old world's end before
    // the new one arrives.
    EXPECT_EQ(announced, (std::vector<std::string>{"world_01", "none", "second"}));
    EXPECT_FALSE(first);  // gone with its scene
    EXPECT_EQ(app.ActiveTransitionToken(), 2);

    // The hook has to go before the next load: it reads through first, which is dead by now.
    worlds["world_02"].onBuild = nullptr;
    // From a clean save, entering the world that is already recorded must change nothing, so the
    // last check expects it to stay clean.
    SaveSystem::Ins()->SaveIfDirty();
    ASSERT_TRUE(app.LoadWorld("world_02"));
    ASSERT_TRUE(Settle(app));
    EXPECT_TRUE(app.IsSceneLoaded());
    EXPECT_FALSE(SaveSystem::Ins()->IsDirty());
}

TEST_F(AppManagerTest, ABrokenWorldSceneFailsTheLoadLowersTheFlagAndFreesTheLoader) {
    struct Case {
        const char* scene;
        std::function<void(WorldShape&)> change;
        std::string reason;
    };
    // Between them the cases give no context, a disabled one that counts as none, two contexts,
    // and a missing spawner. "bare" needs no change because Fresh already shapes it so.
    for (const Case& c : std::vector<Case>{
             {"bare", nullptr, "Scene 'bare' holds 0 WorldContexts; a World needs exactly one."},
             {"world_02", [](WorldShape& w) { w.contextEnabled = false; },
              "Scene 'world_02' holds 0 WorldContexts; a World needs exactly one."},
             {"world_02", [](WorldShape& w) { w.contexts = 2; },
              "Scene 'world_02' holds 2 WorldContexts; a World needs exactly one."},
             {"world_02", [](WorldShape& w) { w.spawner = false; }, "Scene 'world_02' holds no KeycapSpawner."}}) {
        SCOPED_TRACE(c.reason);
        Fresh();
        // Must follow Fresh, which resets the shapes, and come before Boot, whose load reads them.
        if (c.change) c.change(worlds[c.scene]);
        AppManager& app = Boot(c.scene);
        ASSERT_TRUE(Settle(app));
        EXPECT_EQ(app.LoadState(), State::Failed);
        EXPECT_EQ(app.LastFailureReason(), c.reason);
        EXPECT_TRUE(log.Contains("[AppManager] World load failed: " + c.reason, LogLevel::Error));
        EXPECT_EQ(app.ActiveWorld(), nullptr);
        // A failed first load announces nothing, not even "none".
        EXPECT_TRUE(announced.empty());
        // The flag is raised before the scene exists, so the failure path has to lower it; the
        // scene without a spawner has nothing else to do so.
        EXPECT_FALSE(KeycapSpawner::isSpawning);
        EXPECT_TRUE(app.LoadWorld("world_01"));  // accepted again once the routine has ended
        ASSERT_TRUE(Settle(app));
        EXPECT_TRUE(app.IsSceneLoaded());
    }
}

TEST_F(AppManagerTest, ARefusedSceneLoadEndsTheTransitionAndLowersTheFlag) {
    // Unlike the cases above, no scene is ever produced: the source returns null, and the load
    // fails before there is a world to inspect.
    AppManager& app = Boot("broken");
    ASSERT_TRUE(Settle(app));
    EXPECT_EQ(app.LoadState(), State::Failed);
    EXPECT_EQ(app.LastFailureReason(), "Failed to start loading scene 'broken'.");
    EXPECT_FALSE(KeycapSpawner::isSpawning);
    EXPECT_TRUE(app.IsWorldLoadResolved());
    EXPECT_FALSE(app.IsSceneLoaded());
    LoadingGUI* screen = GUIController::Ins()->GetGUI<LoadingGUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(StepUntil([&] { return !screen->IsOpen(); }, 20));  // not a loading screen for ever
    EXPECT_TRUE(app.LoadWorld("world_01"));
}

TEST_F(AppManagerTest, OnlyTheFirstFailureOfTheCurrentLoadCounts) {
    AppManager& app = Boot();
    // One step begins load 1, whose world has not registered yet, so failures can still be
    // reported ahead of it.
    Step();
    // Token 0 is not the running load's token, so the report is dropped and the state stays
    // Loading.
    app.ReportWorldFailure(0, "stale token");
    EXPECT_EQ(app.LoadState(), State::Loading);
    // A blank reason still counts as the first failure and gets the default text. The report after
    // it comes too late to replace that.
    app.ReportWorldFailure(1, "  ");
    app.ReportWorldFailure(1, "second");
    EXPECT_EQ(app.LastFailureReason(), "Unknown World bootstrap failure.");
    ASSERT_TRUE(Settle(app));
    // The context's registration came after the failure: refused, and its systems taken apart.
    WorldContext* world = Runtime::Current().FindScene("world_01")->Roots()[0]->GetComponent<WorldContext>();
    // The scene itself was loaded and is still found by name; only its world was turned away.
    EXPECT_FALSE(world->IsReady());
    EXPECT_FALSE(world->IsBound());
    EXPECT_EQ(app.ActiveWorld(), nullptr);
    EXPECT_EQ(app.LastFailureReason(), "Unknown World bootstrap failure.");
}

TEST_F(AppManagerTest, StartUpNeedsAnInitialSceneAndTheSaveSystem) {
    AppManager& app = Boot("   ");
    // Start-up belongs to the first frame; the further two show that no load begins late.
    Step(3);
    EXPECT_TRUE(log.Contains("[AppManager] Initial World Scene is missing.", LogLevel::Error));
    // Idle and not Failed, because no load was ever started.
    EXPECT_EQ(app.LoadState(), State::Idle);

    Fresh();
    // Spawned by hand because Boot would add the SaveSystem that this case leaves out.
    SceneObject& root = Spawn<DontDestroyTag, AppManager>(
        "Boot", [](SceneObject& o) { o.GetComponent<AppManager>()->initialWorldScene = "world_01"; });
    Step(3);
    EXPECT_TRUE(log.Contains("[AppManager] SaveSystem is required before loading the initial World.", LogLevel::Error));
    EXPECT_EQ(root.GetComponent<AppManager>()->LoadState(), State::Idle);
}

TEST_F(AppManagerTest, AContextOfAnotherSceneIsRefusedAndTheRequestedOneStillResolvesTheLoad) {
    AppManager& app = Boot();
    // Made after Boot and before the first step, so both start in the same frame, with "world_01"
    // as the requested scene.
    Ref<WorldContext> stray = Spawn<WorldContext, KeycapSpawner>("world_02").GetComponent<WorldContext>();
    Step();  // the loader starts, then the stray context asks for authorisation
    // Refusal switches the context off and unbinds it but does not destroy it.
    ASSERT_TRUE(stray);
    EXPECT_FALSE(stray->Enabled());
    EXPECT_FALSE(stray->IsBound());
    EXPECT_TRUE(log.Contains("[WorldContext] Ignored unauthorized context from scene 'world_02'.", LogLevel::Warning));
    // The stray context neither completes nor fails the load, which goes on waiting for its own
    // scene.
    EXPECT_EQ(app.LoadState(), State::Loading);
    ASSERT_TRUE(Settle(app));
    EXPECT_EQ(app.ActiveWorld()->WorldId(), "world_01");
}

TEST_F(AppManagerTest, TheTransitionLastsUntilTheFloorHasSpawned) {
    AppManager& app = Boot();
    // The scene counts as loaded a little before the routine ends. The flag is raised within that
    // gap.
    ASSERT_TRUE(StepUntil([&] { return app.IsSceneLoaded(); }, 5));
    KeycapSpawner::isSpawning = true;  // a floor still being placed
    Step(10);
    EXPECT_TRUE(app.IsTransitionRunning());
    // The world is already active, yet a new load is refused until the transition is over.
    EXPECT_FALSE(app.LoadWorld("world_02"));
    EXPECT_FALSE(log.Contains("World Loaded"));
    KeycapSpawner::isSpawning = false;
    // Once the flag falls, two frames are enough for the waiting routine to notice, write its log
    // line and end.
    Step(2);
    EXPECT_FALSE(app.IsTransitionRunning());
    EXPECT_TRUE(log.Contains("World Loaded"));
}

}  // namespace clackrun::testing
