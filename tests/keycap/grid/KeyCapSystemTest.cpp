#include "keycap/grid/KeyCapSystem.h"

#include "KeyCapGridFixture.h"
#include "app/audio/AudioSystem.h"
#include "app/save/SaveSystem.h"
#include "app/settings/DataManager.h"
#include "engine/audio/SoundSystem.h"
#include "engine/physics/CharacterController.h"
#include "player/PlayerBody.h"
#include "player/PlayerController.h"

namespace clackrun::testing {
namespace {

// A grid of 0.55 m cells on the floor under a bare player (a body and its
// capsule, nothing that moves it), a save, the audio service over offline
// sound and a catalog of two key sounds. No world binding starts the system,
// so the tests call Initialize themselves.
class KeyCapSystemTest : public KeyCapGridTest {
protected:
    void SetUp() override {
        KeyCapGridTest::SetUp();
        sound =
            &runtime->AddSystem(std::make_unique<SoundSystem>(AudioEngine::Options{.output = AudioOutput::Offline}));
        sound->Engine().RecordPlays(true);
        for (auto [id, clip] : {std::pair{"click", &click}, std::pair{"thock", &thock}}) {
            *clip = std::make_unique<AudioClip>(id, 8000, std::vector<float>(800, 0.25f));
            auto data = std::make_unique<SoundData>();
            data->ID = id;
            data->clip = Ref<AudioClip>(**clip);
            catalog.Datas.push_back(Ref<SoundData>(*data));
            sounds.push_back(std::move(data));
        }
        save = &SceneObject::Create("Save").AddComponent<SaveSystem>();
        SceneObject::Create("Settings").AddComponent<DataManager>();
        SceneObject& audio = SceneObject::Create("Audio");
        audio.SetActive(false);
        std::vector<AudioSource*> s;
        for (int i = 0; i < 4; ++i) s.push_back(&audio.AddComponent<AudioSource>());
        auto& service = audio.AddComponent<AudioSystem>();
        service.catalog = Ref<AudioCatalog>(cues);
        service.musicSource = Ref<AudioSource>(*s[0]);
        service.sfxSource = Ref<AudioSource>(*s[1]);
        service.uiSource = Ref<AudioSource>(*s[2]);
        service.loopSource = Ref<AudioSource>(*s[3]);
        audio.SetActive(true);
    }
    void TearDown() override {
        KeyCapGridTest::TearDown();  // the runtime goes before the clips
    }

    KeyCapSystem& System() {
        SceneObject& o = SceneObject::Create("KeyCapSystem");
        o.SetActive(false);
        auto& system = o.AddComponent<KeyCapSystem>();
        system.soundDatabase = Ref<SoundList>(catalog);
        system.useCameraFrustumCulling = false;
        o.SetActive(true);
        return system;
    }
    // 9 x 9 cells of 0.55 m centred on the origin, flat at y = 0.
    KeyCapRuntimeController& Floor(glm::vec3 at = glm::vec3(0)) {
        std::vector<KeyCapCellData> cells;
        for (int y = -4; y <= 4; ++y)
            for (int x = -4; x <= 4; ++x)
                cells.emplace_back(KeyCapCoord{x, y}, glm::vec3(x * 0.55f, 0, y * 0.55f), Math::kIdentity, 0, 0, 0);
        SceneObject& o = SceneObject::Create("Floor");
        o.GetTransform().SetPosition(at);
        o.SetActive(false);
        auto& data = o.AddComponent<KeyCapBakedData>();
        data.SetCells({0.55f, 0.55f}, cells);
        auto& renderer = o.AddComponent<KeyCapChunkRenderer>();
        renderer.Configure(&data, &Source(), Bodies(), &letters, 16, 12, 35, nullptr, true);
        auto& controller = o.AddComponent<KeyCapRuntimeController>();
        controller.Configure(&data, &renderer);
        o.SetActive(true);
        return controller;
    }
    // Feet at a point, facing +z; the capsule is 0.3 m in radius.
    PlayerController& Player(glm::vec3 feet) {
        SceneObject& root = SceneObject::Create("Player");
        root.SetTag("Player");
        root.SetActive(false);
        root.GetTransform().SetPosition(feet - glm::vec3(0, 0.08f, 0));
        auto& cc = root.AddComponent<CharacterController>();
        cc.radius = 0.3f;
        cc.height = 1.4f;
        cc.center = {0, 0.7f, 0};
        auto& body = root.AddComponent<PlayerBody>();
        body.characterController = cc;
        auto& player = root.AddComponent<PlayerController>();
        player.body = body;
        root.SetActive(true);
        return player;
    }
    void MoveFeet(PlayerController& p, glm::vec3 feet) { p.GetTransform().SetPosition(feet - glm::vec3(0, 0.08f, 0)); }
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const PlayedSound& p : sound->Engine().TakePlayed()) out.push_back(p.clip);
        return out;
    }
    struct Events {
        std::vector<std::string> seen;
        void Watch(KeyCapRuntimeController& c) {
            c.OnCellPressed().handlers.Add([this](KeyCapCoord k) { seen.push_back(fmt::format("+{},{}", k.x, k.y)); });
            c.OnCellReleased().handlers.Add([this](KeyCapCoord k) { seen.push_back(fmt::format("-{},{}", k.x, k.y)); });
        }
        std::vector<std::string> Take() { return std::exchange(seen, {}); }
    };

    SoundSystem* sound = nullptr;
    SaveSystem* save = nullptr;
    std::unique_ptr<AudioClip> click, thock;
    std::vector<std::unique_ptr<SoundData>> sounds;
    SoundList catalog;
    AudioCatalog cues;
};

TEST_F(KeyCapSystemTest, NothingIsPressedUntilInitializeBindsThePlayer) {
    KeyCapSystem& system = System();
    KeyCapRuntimeController& grid = Floor();
    PlayerController& player = Player({0, 0, 0});
    Step(3);
    EXPECT_EQ(grid.PressedCellCount(), 0);
    EXPECT_EQ(system.GridControllers().size(), 1u);
    EXPECT_EQ(grid.VisualRenderer()->detailTarget.Get(), nullptr);  // as baked

    EXPECT_FALSE(system.Initialize(nullptr, &player));
    EXPECT_EQ(Errors(), std::vector<std::string>{"[KeyCapSystem] SaveSystem and Player are required."});
    EXPECT_FALSE(system.Enabled());
    ASSERT_TRUE(system.Initialize(save, &player));
    EXPECT_TRUE(system.Enabled());
    EXPECT_EQ(grid.VisualRenderer()->detailTarget.Get(), &player.GetTransform());
    EXPECT_EQ(system.EquippedSoundClip(), click.get());  // no sound equipped: the catalog's first
    Step();
    EXPECT_GT(grid.PressedCellCount(), 0);
}

TEST_F(KeyCapSystemTest, AStepPressesTheCellsUnderTheFeetWithOneSoundAndStandingStillAddsNothing) {
    KeyCapSystem& system = System();
    KeyCapRuntimeController& grid = Floor();
    PlayerController& player = Player({0, 0, 0});
    Events events;
    events.Watch(grid);
    ASSERT_TRUE(system.Initialize(save, &player));
    Step();
    // The centre sample at the origin and eight more 0.3 m around it: the
    // centre cell and its four edge neighbours (the diagonals at 0.21 m fall
    // in the middle cells' rows and columns).
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"+0,0", "+1,0", "+-1,0", "+0,1", "+0,-1"}));
    EXPECT_EQ(grid.PressedCellCount(), 5);
    EXPECT_EQ(grid.CurrentPressedCoord(), (KeyCapCoord{0, 0}));
    EXPECT_EQ(Played(), std::vector<std::string>{"click"});
    EXPECT_GT(grid.VisualRenderer()->PressAmount(0 + 4 * 9 + 4), 0);

    Step(30);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_TRUE(Played().empty());

    // One cell along: the left column is let go first, then the new right one pressed.
    MoveFeet(player, {0.55f, 0, 0});
    Step(30);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"--1,0", "-0,1", "-0,-1", "+2,0", "+1,1", "+1,-1"}));
    EXPECT_EQ(Played(), std::vector<std::string>{"click"});

    // Off the grid: every cell released in that frame.
    MoveFeet(player, {20, 0, 0});
    Step();
    EXPECT_EQ(grid.PressedCellCount(), 0);
    EXPECT_EQ(events.Take().size(), 5u);
    EXPECT_EQ(grid.CurrentPressedCoord(), (KeyCapCoord{0, 0}));
    EXPECT_EQ(grid.CurrentPressedIndex(), -1);
}

TEST_F(KeyCapSystemTest, PressSoundsRestBetweenStepsAndFollowTheEquippedSound) {
    KeyCapSystem& system = System();
    Floor();
    PlayerController& player = Player({0, 0, 0});
    ASSERT_TRUE(system.Initialize(save, &player));
    Step();
    EXPECT_EQ(Played().size(), 1u);
    MoveFeet(player, {0.55f, 0, 0});  // new cells in the very next frame: still resting
    Step();
    EXPECT_TRUE(Played().empty());

    save->Data().shop.equippedSoundId = " THOCK ";
    save->MarkDirty();
    Step(10);
    MoveFeet(player, {1.1f, 0, 0});
    Step();
    EXPECT_EQ(system.EquippedSoundClip(), thock.get());
    EXPECT_EQ(Played(), std::vector<std::string>{"thock"});

    // An id not in the catalog does not fall back.
    save->Data().shop.equippedSoundId = "gone";
    save->MarkDirty();
    Step(10);
    MoveFeet(player, {0, 0, 0});
    Step();
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(system.EquippedSoundClip(), nullptr);
    EXPECT_EQ(Errors().back(), "[KeyCapSystem] Equipped sound 'gone' is missing or has no AudioClip.");
}

TEST_F(KeyCapSystemTest, SamplesAreBoundedByPressAndHeightDistances) {
    KeyCapSystem& system = System();
    KeyCapRuntimeController& grid = Floor();
    PlayerController& player = Player({0, 0, 0});
    ASSERT_TRUE(system.Initialize(save, &player));
    system.footSampleRadiusMultiplier = 0;  // the samples 1 cm around the centre

    // Halfway between two columns a point falls to the even one.
    struct Point {
        float x;
        KeyCapCoord coord;
    };
    for (const Point& p : {Point{0.275f, {0, 0}}, Point{0.825f, {2, 0}}, Point{-0.275f, {0, 0}}}) {
        KeyCapCoord coord;
        int index = -1;
        float distance = 0;
        ASSERT_TRUE(grid.TryWorldPositionToCell({p.x, 0.3f, 0}, coord, index, distance)) << p.x;
        EXPECT_EQ(coord, p.coord) << p.x;
        EXPECT_NEAR(distance, 0.275f, 1e-5f);
    }

    struct Case {
        glm::vec3 feet;
        float maxPress;
        int pressed;
    };
    const Case cases[] = {
        {{0.2f, 0, 0}, 0.2f, 1},    // the centre sample exactly at the largest distance
        {{0.2f, 0, 0}, 0.189f, 0},  // every sample beyond it
        {{0, 0.6f, 0}, 0.5f, 1},    // within 0.65 m above the cell
        {{0, 0.7f, 0}, 0.5f, 0},    // too high
    };
    for (const Case& c : cases) {
        system.maxPressDistance = c.maxPress;
        MoveFeet(player, c.feet);
        Step();
        EXPECT_EQ(grid.PressedCellCount(), c.pressed) << c.feet.x << " " << c.feet.y << " " << c.maxPress;
    }
}

TEST_F(KeyCapSystemTest, PressCellsPressesEachCellOnceAndTakesTheGivenCoordinates) {
    System();
    KeyCapRuntimeController& grid = Floor();
    Events events;
    events.Watch(grid);
    const int indices[] = {40, 40, -1, 41, 42};
    const KeyCapCoord coords[] = {{7, 7}, {8, 8}, {0, 0}};  // shorter: 41 and 42 take their own
    grid.PressCells(indices, coords);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"+7,7", "+1,0", "+2,0"}));
    grid.PressCell(41, {9, 9});  // stays pressed: only the others go
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"-7,7", "-2,0"}));
    EXPECT_EQ(grid.CurrentPressedIndex(), 41);
    grid.PressCell(-1, {});
    EXPECT_EQ(events.Take(), std::vector<std::string>{"-1,0"});
    EXPECT_FALSE(grid.HasPressedCell());

    // Disabling releases at once.
    grid.PressCell(40, {0, 0});
    grid.SetEnabled(false);
    EXPECT_EQ(grid.VisualRenderer()->PressAmount(40), 0);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"+0,0", "-0,0"}));
}

TEST_F(KeyCapSystemTest, MissingPartsAreReportedAndLeaveTheGridDrawnButIdle) {
    // A grid enabled before any system exists disables its controller.
    KeyCapRuntimeController& early = Floor();
    EXPECT_FALSE(early.Enabled());
    EXPECT_EQ(Errors(), std::vector<std::string>{"[KeyCapRuntimeController] KeyCapSystem is not ready."});
    Step();
    EXPECT_GT(early.VisualRenderer()->NearInstanceCount, 0);

    // Frustum culling asked for with no camera: said on every application, drawn without the test.
    KeyCapSystem& system = System();
    system.useCameraFrustumCulling = true;
    KeyCapRuntimeController& grid = Floor({10, 0, 0});
    PlayerController& player = Player({10, 0, 0});
    ASSERT_TRUE(system.Initialize(save, &player));
    KeyCapRuntimeController& late = Floor({30, 0, 0});
    const std::string frustum = "[KeyCapSystem] Culling Camera is required when Camera Frustum Culling is enabled.";
    const std::vector<std::string> errors = Errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), frustum), 2);
    EXPECT_FALSE(grid.VisualRenderer()->useCameraFrustumCulling);
    EXPECT_TRUE(late.Enabled());

    // A controller without a renderer still tracks presses; the policy call says what is missing.
    late.visualRenderer.Reset();
    late.ApplyRenderPolicy(nullptr, nullptr, 1, 2, false, KeyCapShadowCasting::Off, true);
    EXPECT_EQ(Errors().back(), "[KeyCapRuntimeController] Visual Renderer is required before applying render policy.");
    late.PressCell(0, {1, 1});
    EXPECT_TRUE(late.HasPressedCell());

    // No catalog: no clip, said once a refresh.
    system.soundDatabase.Reset();
    system.RefreshEquippedSound();
    EXPECT_EQ(Errors().back(), "[KeyCapSystem] Sound Database is missing.");
    EXPECT_EQ(system.EquippedSoundClip(), nullptr);
}

}  // namespace
}  // namespace clackrun::testing
