/*
 * Presses, spawns and streams floor keys through the real components and checks their height,
 * sound, placement and logged errors. The fixture builds the runtime, the key template and a
 * two-sound catalog. A pressing test then adds the services, the sound player and its keys in that
 * order, and calls the contact methods directly instead of moving a body. Contacts made without a
 * step between them fall in the same frame, which the sound checks rely on. Reading the played
 * sounds empties their record, while logged errors stay until the log is taken.
 */
#include "keycap/spawner/Keycap.h"

#include <gtest/gtest.h>

#include <set>

#include "../../gameplay/GameplayFixture.h"
#include "app/audio/AudioSystem.h"
#include "app/save/SaveSystem.h"
#include "app/settings/DataManager.h"
#include "engine/audio/SoundSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Content.h"
#include "engine/tween/TweenRunner.h"
#include "keycap/spawner/KeyboardSoundPlayer.h"
#include "keycap/spawner/KeycapSpawner.h"

namespace clackrun::testing {
namespace {

// The name is the part that matters: Played reports it, and the fixture gives the clip and its
// catalog entry the same string.
std::unique_ptr<AudioClip> Tone(const char* name) {
    return std::make_unique<AudioClip>(name, 8000, std::vector<float>(800, 0.25f));
}

// The real key template from content, over a runtime with tweens, offline
// sound and physics, and a catalog of two key sounds.
class KeycapTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // Content, clips and catalog are made once for each test and outlive a change of runtime,
        // so a test can call NewProcess and Start again without loading them anew.
        content = std::make_unique<Content>(CLACKRUN_SOURCE_DIR "/content");
        Content::SetCurrent(content.get());
        keyTemplate = content->Load<SceneObject>("templates/KeycapFloorKey");
        ASSERT_NE(keyTemplate, nullptr);
        // The order counts: click goes into the catalog first, which makes it the sound played
        // when nothing is equipped.
        for (auto [id, clip] : {std::pair{"click", &click}, std::pair{"thock", &thock}}) {
            *clip = Tone(id);
            auto data = std::make_unique<SoundData>();
            data->ID = id;
            data->clip = Ref<AudioClip>(**clip);
            catalog.Datas.push_back(Ref<SoundData>(*data));
            // Moving the pointer leaves the SoundData at its address, so the Ref just put in the
            // catalog still points at it.
            sounds.push_back(std::move(data));
        }
        Start();
    }
    // The runtime's systems and the two entities, on the current process.
    void Start() {
        // Everything set here belongs to the current runtime. After NewProcess the old pointers to
        // the sound system, the player and the bot are stale until Start assigns them again.
        TweenRunner::Install(*runtime);
        sound =
            &runtime->AddSystem(std::make_unique<SoundSystem>(AudioEngine::Options{.output = AudioOutput::Offline}));
        // Played reads this record, so recording has to be on before the first contact.
        sound->Engine().RecordPlays(true);
        physics = &runtime->AddSystem(std::make_unique<PhysicsSystem>());
        player = &SceneObject::Create("Player");
        // Apart from the names, the tag is the one difference between the two objects; the bot
        // stays untagged.
        player->SetTag("Player");
        bot = &SceneObject::Create("Bot");
    }
    void TearDown() override {
        GameplayTest::TearDown();  // the runtime goes before clips and content
        // The current content is a global pointer to an object this fixture owns. It is cleared
        // before the members are destroyed, so it never outlives what it points to.
        Content::SetCurrent(nullptr);
    }
    // The persistent services a world relies on; each can be left out.
    void Services(bool save = true, bool audio = true) {
        if (save) SceneObject::Create("Save").AddComponent<SaveSystem>();
        SceneObject::Create("Settings").AddComponent<DataManager>();
        if (!audio) return;
        SceneObject& object = SceneObject::Create("Audio");
        // The object stays inactive until the catalog and all four sources are assigned, so the
        // service does not start half wired.
        object.SetActive(false);
        std::vector<AudioSource*> s;
        for (int i = 0; i < 4; ++i) s.push_back(&object.AddComponent<AudioSource>());
        audioSystem = &object.AddComponent<AudioSystem>();
        audioSystem->catalog = Ref<AudioCatalog>(cues);
        audioSystem->musicSource = Ref<AudioSource>(*s[0]);
        audioSystem->sfxSource = Ref<AudioSource>(*s[1]);
        audioSystem->uiSource = Ref<AudioSource>(*s[2]);
        audioSystem->loopSource = Ref<AudioSource>(*s[3]);
        object.SetActive(true);
    }
    KeyboardSoundPlayer& SoundPlayer() {
        SceneObject& object = SceneObject::Create("KeyboardSoundPlayer");
        object.SetActive(false);
        auto& p = object.AddComponent<KeyboardSoundPlayer>();
        p.soundDatabase = Ref<SoundList>(catalog);
        object.SetActive(true);
        // One frame passes before the player is handed back, so it has been through a step by the
        // time a key is touched.
        Step();
        return p;
    }
    Keycap& Key(glm::vec3 position = {0, 0, 0}) {
        // The quaternion is written w first, so this is no rotation.
        SceneObject& object = SceneObject::Instantiate(*keyTemplate, position, {1, 0, 0, 0});
        return *object.GetComponent<Keycap>();
    }
    // The local height of the moving cap, not the world height, so it compares directly with
    // pressHeight and defaultHeight wherever the key stands.
    static float Height(Keycap& key) { return key.keycap->LocalPosition().y; }
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        // TakePlayed hands over the record and empties it, so each call returns just the sounds
        // since the last one.
        for (const PlayedSound& p : sound->Engine().TakePlayed()) out.push_back(p.clip);
        return out;
    }
    // Errors of the keycap floor's own classes.
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        // The short prefix covers both the "[Keycap]" and the "[KeyboardSoundPlayer]" messages.
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Error && line.text.starts_with("[Key")) out.push_back(line.text);
        return out;
    }
    using List = std::vector<std::string>;

    LogCapture log;
    SoundSystem* sound = nullptr;
    PhysicsSystem* physics = nullptr;
    std::unique_ptr<Content> content;
    // Owned by content, so it is valid only as long as that is.
    SceneObject* keyTemplate = nullptr;
    std::unique_ptr<AudioClip> click, thock;
    // Owns the entries the catalog refers to; the catalog itself holds only Refs.
    std::vector<std::unique_ptr<SoundData>> sounds;
    SoundList catalog;
    AudioCatalog cues;
    AudioSystem* audioSystem = nullptr;
    SceneObject* player = nullptr;
    SceneObject* bot = nullptr;
};

TEST_F(KeycapTest, NineKeysSinkTogetherButClickOnceThenRiseFromWhereTheyAre) {
    Services();
    SoundPlayer();
    std::vector<Keycap*> keys;
    for (int i = 0; i < 9; ++i) keys.push_back(&Key({i * 0.9f, 0, 0}));
    // All nine contacts happen with no step between them, so eight of them fall within the pause
    // after the first click.
    for (Keycap* key : keys) key->OnEntityEnter(*player);
    EXPECT_EQ(Played(), List{"click"});  // the first catalog sound: nothing equipped yet
    // Longer than the 0.15 s a press takes, so every cap has come to rest.
    StepSeconds(0.2);
    for (Keycap* key : keys) EXPECT_FLOAT_EQ(Height(*key), key->pressHeight);

    keys[0]->OnEntityExit(*player);
    StepSeconds(0.05);
    keys[0]->OnEntityEnter(*player);  // back down from a third of the way up, in the full 0.15 s
    float turned = Height(*keys[0]);
    EXPECT_GT(turned, keys[0]->pressHeight + 0.01f);
    EXPECT_EQ(Played(), List{"click"});  // well past the longest pause
    StepSeconds(0.1);
    // The way down restarted with its full time: 0.1 s of 0.15 s has passed, so the cap is still
    // above the bottom. Had the time shrunk with the distance, a third of the way would have taken
    // 0.05 s and the cap would be down already. The next 0.1 s brings it to the bottom.
    EXPECT_GT(Height(*keys[0]), keys[0]->pressHeight);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(Height(*keys[0]), keys[0]->pressHeight);

    keys[1]->OnEntityExit(*player);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Height(*keys[1]), keys[1]->defaultHeight);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(KeycapTest, OnlyThePlayerPressesAndTheSoundRestsBetweenClicks) {
    Services();
    SoundPlayer();
    Keycap& a = Key();
    Keycap& b = Key({0.9f, 0, 0});
    a.OnEntityEnter(*bot);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Height(a), a.defaultHeight);
    EXPECT_TRUE(Played().empty());

    a.OnEntityEnter(*player);
    Step();  // one frame is shorter than the shortest pause of 0.04 s
    b.OnEntityEnter(*player);
    EXPECT_EQ(Played(), List{"click"});
    StepSeconds(0.09);
    // Key a was never left since its last contact, so a click needs only a new enter and a
    // finished pause, not an exit first.
    a.OnEntityEnter(*player);
    EXPECT_EQ(Played(), List{"click"});
}

TEST_F(KeycapTest, EquippedSoundFollowsTheSaveAtTheNextPress) {
    Services();
    SoundPlayer();
    Keycap& key = Key();
    struct Case {
        const char* id;
        const char* played;  // null: silent, with the error naming the id
    };
    // The id is matched without regard to case or surrounding spaces, and a blank one counts as
    // nothing equipped. An unknown id gives silence rather than the first sound, and the case
    // after it shows that the player does not stay mute.
    const Case cases[] = {{" THOCK ", "thock"}, {"   ", "click"}, {"gone", nullptr}, {"", "click"}};
    for (const Case& c : cases) {
        // Drops the messages of the case before, so the error of the unknown id is not counted
        // again in the next one.
        log.Take();
        // The shop's way: the change event comes before the edit.
        SaveSystem::Ins()->GetDataForWrite().shop.equippedSoundId = c.id;
        // At the change event the save still held the old id, so the new one has to be picked up
        // later, at the press. The wait also outlasts the pause after the previous case's click,
        // which could otherwise hide this one.
        StepSeconds(0.1);
        key.OnEntityEnter(*player);
        EXPECT_EQ(Played(), c.played ? List{c.played} : List{}) << "'" << c.id << "'";
        List errors = Errors();
        if (c.played) {
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            EXPECT_EQ(errors, List{"[KeyboardSoundPlayer] Equipped sound 'gone' is missing or has no AudioClip."});
        }
    }
}

TEST_F(KeycapTest, SoundSwitchSilencesKeysButTheKeyboardSoundSettingDoesNot) {
    Services();
    SoundPlayer();
    Keycap& key = Key();
    DataManager::Ins()->SetKeyboardSoundEnabled(false);
    key.OnEntityEnter(*player);
    EXPECT_EQ(Played(), List{"click"});
    audioSystem->SetSoundEnabled(false);
    // Lets the pause run out, so the silence that follows comes from the switch alone.
    StepSeconds(0.1);
    key.OnEntityEnter(*player);
    EXPECT_TRUE(Played().empty());
}

// A missing sound player or save is said once; a missing audio service on
// every contact, as each one is a sound that did not play.
TEST_F(KeycapTest, MissingPartsAreLoggedAndKeysStillSink) {
    struct Case {
        bool save, audio, player;
        const char* error;
        // The missing audio service is reported for each of the four contacts: three keys entered
        // once, and the first one entered again. The first three share a frame, so the pause
        // between clicks does not hold this error back.
        size_t times;
    };
    const Case cases[] = {
        {true, true, false, "[Keycap] KeyboardSoundPlayer is required to play key sounds.", 1},
        {false, true, true, "[KeyboardSoundPlayer] SaveSystem is required.", 1},
        {true, false, true, "[KeyboardSoundPlayer] AudioSystem is required.", 4},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh runtime, or the services of the case before would still be there
        // and nothing would be missing.
        NewProcess();
        Start();
        log.Take();
        Services(c.save, c.audio);
        if (c.player) SoundPlayer();
        std::vector<Keycap*> keys;
        for (int i = 0; i < 3; ++i) keys.push_back(&Key({i * 0.9f, 0, 0}));
        for (Keycap* key : keys) key->OnEntityEnter(*player);
        StepSeconds(0.1);
        keys[0]->OnEntityExit(*player);
        keys[0]->OnEntityEnter(*player);
        StepSeconds(0.2);
        for (Keycap* key : keys) EXPECT_FLOAT_EQ(Height(*key), key->pressHeight) << c.error;
        // A list of equal messages, compared whole, so any other keycap error fails the case as
        // well.
        EXPECT_EQ(Errors(), List(c.times, c.error));
        EXPECT_TRUE(Played().empty());
    }
}

// A spawner over grids of the given rectangles, made inactive and wired first.
KeycapSpawner& MakeSpawner(const SceneObject* keyTemplate, std::vector<std::pair<int, int>> sizes,
                           glm::vec3 position = {0, 0, 0}) {
    SceneObject& root = SceneObject::Create("Floor");
    root.SetActive(false);
    root.GetTransform().SetPosition(position);
    // The quarter turn, together with the offset, makes grid and world positions differ, so a key
    // placed in the wrong space lands visibly elsewhere.
    root.GetTransform().SetEulerAngles({0, 90, 0});
    auto& spawner = root.AddComponent<KeycapSpawner>();
    // Without a template the prefab stays unset, which is how a test asks for the error case.
    if (keyTemplate) spawner.keycapPrefab = Ref<Keycap>(*keyTemplate->GetComponent<Keycap>());
    for (size_t i = 0; i < sizes.size(); ++i) {
        SceneObject& child = SceneObject::Create("Grid" + std::to_string(i), &root.GetTransform());
        auto& grid = child.AddComponent<GridParent>();
        grid.rects = {{glm::vec3(1, 0, 2), sizes[i].first, sizes[i].second}};
        grid.palette = {Color::Red(), Color::Black()};
        grid.keyScale = glm::vec3(1.6f);
        spawner.grids.push_back(Ref<GridParent>(grid));
    }
    // The root is still inactive here. The caller can change the spawner first and activates it
    // when spawning should begin.
    return spawner;
}

TEST_F(KeycapTest, SpawnerPlacesGridsInBatchesWhileTheFlagIsUpEvenWithTheGamePaused) {
    KeycapSpawner& spawner = MakeSpawner(keyTemplate, {{40, 30}, {25, 20}, {0, 0}}, {5, 0, -3});
    // Counts the keys under each grid, in the order of the spawner's list.
    auto placed = [&] {
        std::vector<size_t> counts;
        for (auto& grid : spawner.grids) counts.push_back(grid->GetTransform().ChildCount());
        return counts;
    };
    using Counts = std::vector<size_t>;
    Time::SetScale(0);  // a popup holds the game still while the next world loads
    spawner.Owner().SetActive(true);
    Step();
    EXPECT_TRUE(KeycapSpawner::isSpawning);
    // The first batch is already down after one step, so the record starts with it.
    std::vector<Counts> seen{placed()};
    double start = Time::RealTime();
    // Game time stands still, so the limit is in real time; a flag that never drops ends the loop
    // after 2 s and fails the check below.
    while (KeycapSpawner::isSpawning && Time::RealTime() < start + 2) {
        Step();
        if (placed() != seen.back()) seen.push_back(placed());
    }
    Time::SetScale(1);
    EXPECT_FALSE(KeycapSpawner::isSpawning);
    // Keys come 500 at a time and one grid after the other: 40 x 30 = 1,200 keys take batches of
    // 500, 500 and 200, then 25 x 20 = 500 fill exactly one. The empty grid adds no change of its
    // own.
    EXPECT_EQ(seen, (std::vector<Counts>{{500, 0, 0}, {1000, 0, 0}, {1200, 0, 0}, {1200, 500, 0}}));
    // Three pauses for 1,200 keys, two for exactly 500 (the last batch empty), one for none.
    EXPECT_NEAR(Time::RealTime() - start, 6 * GridParent::kBatchPause, 3.0 / 60);
    EXPECT_TRUE(log.Contains("Spawned", LogLevel::Info));

    // Row 1, column 1 of the first grid: where its slot says, collider included.
    GridParent& grid = *spawner.grids[0];
    // Keys lie row by row, 40 to a row, so index 41 is 1 x 40 + 1. With 0.9 between keys and the
    // rectangle starting at (1, 0, 2), its place in the grid is (1.9, 0, 2.9).
    Transform& key = grid.GetTransform().GetChild(41);
    glm::vec3 expected = grid.GetTransform().TransformPoint({1 + 0.9f, 0, 2 + 0.9f});
    EXPECT_LT(glm::distance(key.Position(), expected), 1e-4f);
    EXPECT_LT(glm::distance(grid.Slots[41].position, expected), 1e-4f);
    EXPECT_EQ(key.LocalScale(), glm::vec3(1.6f));
    glm::vec3 centre = key.Owner().GetComponent<Collider>()->GetBounds().center;
    EXPECT_NEAR(centre.x, expected.x, 1e-3f);
    EXPECT_NEAR(centre.z, expected.z, 1e-3f);
    auto* cap = key.Owner().GetComponent<Keycap>()->letterRenderer.Get();
    EXPECT_EQ(cap->letter, grid.Slots[41].letter);
    EXPECT_TRUE(cap->color == Color::Red() || cap->color == Color::Black());
    std::set<int> letters;
    for (const KeycapSlot& slot : grid.Slots) letters.insert(slot.letter);
    // Letters are stored as indices from 0. Which letter a slot gets is left open; the 1,200 slots
    // together must use 26 different ones.
    EXPECT_EQ(letters.size(), 26u);
    EXPECT_EQ(*letters.begin(), 0);
}

TEST_F(KeycapTest, SpawnerWithNothingToPlaceLowersTheFlagInItsFirstFrame) {
    struct Case {
        bool prefab;
        std::vector<std::pair<int, int>> grids;
        int errors;
    };
    // An empty list of grids is no error, while a grid without a prefab logs one. Both must still
    // lower the flag and log the end of spawning.
    const Case cases[] = {{true, {}, 0}, {false, {{3, 3}}, 1}};
    for (const Case& c : cases) {
        log.Take();
        KeycapSpawner::isSpawning = true;  // as the world loader leaves it
        KeycapSpawner& spawner = MakeSpawner(c.prefab ? keyTemplate : nullptr, c.grids);
        spawner.Owner().SetActive(true);
        Step();
        // The flag was raised by hand above, so finding it down proves that the spawner lowered
        // it.
        EXPECT_FALSE(KeycapSpawner::isSpawning);
        EXPECT_TRUE(log.Contains("Spawned", LogLevel::Info));
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    }
}

TEST_F(KeycapTest, RangeStreamingReusesParkedKeys) {
    KeycapSpawner& spawner = MakeSpawner(keyTemplate, {{5, 1}});
    spawner.range = 2;
    spawner.grids[0]->ExpandRects();  // Respawn before the grid is created
    const auto& slots = spawner.grids[0]->Slots;
    // The range is measured from this shared position, so no player object is needed. The five
    // slots lie 0.9 apart: from the first one they are at 0, 0.9, 1.8, 2.7 and 3.6, and a range of
    // 2 takes in three.
    PlayerHub::position = slots[0].position;
    spawner.Respawn();
    EXPECT_EQ(spawner.activeKeycaps.size(), 3u);
    EXPECT_EQ(spawner.keyPools.size(), 3u);
    PlayerHub::position = slots[4].position;
    spawner.Respawn();
    // Now slots 2 to 4 are in range. The keys from slots 0 and 1 move to 3 and 4, so the pool does
    // not grow past the three keys made at first.
    EXPECT_EQ(spawner.keyPools.size(), 3u);
    ASSERT_EQ(spawner.activeKeycaps.size(), 3u);
    for (int i = 2; i < 5; ++i) {
        // Active keys are looked up by the address of their slot, so the slot list must not be
        // rebuilt between Respawn and this lookup.
        Keycap* key = spawner.activeKeycaps.at(&slots[i]).Get();
        ASSERT_NE(key, nullptr);
        EXPECT_LT(glm::distance(key->GetTransform().Position(), slots[i].position), 1e-4f);
    }
}

TEST_F(KeycapTest, FirstWorldFloorStandsKeysAsTriggersOverASolidFloor) {
    SceneObject* floorTemplate = content->Load<SceneObject>("templates/World01Floor");
    ASSERT_NE(floorTemplate, nullptr);
    SceneObject& floor = SceneObject::Instantiate(*floorTemplate);
    KeycapSpawner& spawner = *floor.GetComponent<KeycapSpawner>();
    Step();
    EXPECT_TRUE(KeycapSpawner::isSpawning);
    // Spawning spreads over many frames, so the checks below wait for the flag to drop, for 5 s at
    // most.
    ASSERT_TRUE(StepUntil([] { return !KeycapSpawner::isSpawning; }, 5));
    size_t keys = 0;
    for (auto& grid : spawner.grids) keys += grid->GetTransform().ChildCount();
    EXPECT_GE(keys, 6000u);
    EXPECT_LE(keys, 12000u);
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    // Under any key lies solid floor, and the key's trigger reaches well above it.
    for (const char* ground : {"LobbyGround", "Stage1Ground"}) {
        const Transform* t = floor.GetTransform().Find(ground);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->Owner().GetComponent<Collider>()->isTrigger);
    }
    for (auto& grid : spawner.grids) {
        // Each platform's grid (and its green safe end, "<platform>Safe") lies on "<platform>Ground", whose
        // colliders are the slabs under its keys.
        std::string platform = grid->Owner().Name();
        // Cuts the four letters of "Safe", so a grid named "Stage1Safe" looks for "Stage1Ground".
        if (platform.ends_with("Safe")) platform.resize(platform.size() - 4);
        const Transform* ground = floor.GetTransform().Find(platform + "Ground");
        ASSERT_NE(ground, nullptr) << platform;
        Transform& key = grid->GetTransform().GetChild(grid->GetTransform().ChildCount() / 2);
        const Collider* under = nullptr;
        for (Collider* c : ground->Owner().GetComponents<Collider>()) {
            Bounds b = c->GetBounds();
            glm::vec3 p = key.Position();
            // Only x and z are compared, edges included; the slab's height is checked separately
            // below. If several slabs lie under the key, the last one is used.
            if (p.x >= b.Min().x && p.x <= b.Max().x && p.z >= b.Min().z && p.z <= b.Max().z) under = c;
        }
        ASSERT_NE(under, nullptr) << platform << ": no slab under its middle key";
        EXPECT_FALSE(under->isTrigger);
        float groundTop = under->GetBounds().Max().y;
        auto* trigger = key.Owner().GetComponent<Collider>();
        EXPECT_TRUE(trigger->isTrigger);
        EXPECT_GT(trigger->GetBounds().Max().y, groundTop + 0.15f);
        Keycap& cap = *key.Owner().GetComponent<Keycap>();
        // A pressed cap's top sits at the feet: no deeper than the floor's top.
        float pressedTop = key.Position().y + (cap.pressHeight + 0.28f) * key.LocalScale().y;
        // The offsets are in the key's own units and grow with its scale: at a scale of 1.6, 0.28
        // becomes 0.448. The 2 cm tolerance works both ways, so a cap left standing above the
        // floor fails too.
        EXPECT_NEAR(pressedTop, groundTop, 0.02f);
    }
}

TEST_F(KeycapTest, LetterMaterialsAreOneCopyOfTheBasePerSetTexture) {
    KeyboardSoundPlayer& player = SoundPlayer();
    EXPECT_TRUE(player.letterMats.empty());
    EXPECT_EQ(player.GetLetterMaterial(), nullptr);

    Material base("Standard");
    base.SetColor({1, 0, 0, 1});
    auto a = std::make_shared<Texture2D>(2, 2);
    auto b = std::make_shared<Texture2D>(2, 2);
    player.baseLetterMat = Ref<Material>(base);
    player.letterTextures = {a, nullptr, b};
    player.BuildLetterMaterials();
    // The empty entry is skipped, not given a material, so the two lists do not line up: material
    // 1 carries texture 2.
    ASSERT_EQ(player.letterMats.size(), 2u);
    EXPECT_EQ(player.letterMats[0]->properties.textures.at("_BaseMap"), a);
    EXPECT_EQ(player.letterMats[1]->properties.textures.at("_BaseMap"), b);
    EXPECT_EQ(player.letterMats[0]->MainColor(), glm::vec4(1, 0, 0, 1));
    // The colour is carried over but the base itself is neither listed nor changed; a texture set
    // on it would show on everything that uses it.
    EXPECT_NE(player.letterMats[0].Get(), &base);
    EXPECT_FALSE(base.properties.textures.contains("_BaseMap"));
    EXPECT_NE(player.GetLetterMaterial(), nullptr);

    player.baseLetterMat = Ref<Material>();
    player.BuildLetterMaterials();  // both are needed
    // A build without the base empties the list instead of keeping the materials of the build
    // before.
    EXPECT_TRUE(player.letterMats.empty());
}

}  // namespace
}  // namespace clackrun::testing
