/*
 * Tests a world button that shows a follower on the canvas while the player is inside and gets
 * paid from the ad credit pool. The setup builds the camera, the follower layer and its manager
 * before the button, since the button's follower needs them to appear. Entering, exiting and
 * pressing are called directly, and counters record presses and payments. The later tests hand the
 * same button to a treadmill unlock and to a VIP door, which set its location and switch it off
 * once they are unlocked.
 */
#include "gameplay/world_objects/WatchAdsButton.h"

#include <gtest/gtest.h>

#include "../GameplayFixture.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/world_objects/TreadmillAdsUnlock.h"
#include "gameplay/world_objects/TreadmillSystem.h"
#include "gameplay/world_objects/VipDoor.h"
#include "library/gui/TransformFollowerManager.h"

namespace clackrun::testing {
namespace {

// A world ad button in front of a camera, with a follower layer and a button
// template; the pool pays from stored credits, so no ad is needed.
class WatchAdsButtonTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        TweenRunner::Install(*runtime);
        Spawn<SaveSystem, AdsSystem, TreadmillSystem>("Services", [&](SceneObject& root) {
            data.ID = "belt";
            catalog.Datas = {&data};
            root.GetComponent<TreadmillSystem>()->catalog = catalog;
        });
        SceneObject& world = Spawn<Camera>("World");
        SceneObject& canvas = SceneObject::Create("Canvas", &world.GetTransform());
        EnsureRect(canvas);
        canvas.AddComponent<Canvas>();
        SceneObject& layer = SceneObject::Create("Followers", &canvas.GetTransform());
        EnsureRect(layer).Stretch();
        SceneObject& managerObject = SceneObject::Create("Manager", &world.GetTransform());
        // Inactive until the parent layer and the camera are set, so the manager never runs
        // without them.
        managerObject.SetActive(false);
        auto& manager = managerObject.AddComponent<TransformFollowerManager>();
        manager.worldFollowerParent = layer.GetComponent<RectTransform>();
        manager._mCamera = world.GetComponent<Camera>();
        managerObject.SetActive(true);

        templ = SceneObject::CreateDetached("AdButton");
        EnsureRect(*templ);
        auto& follower = templ->AddComponent<TextButton>();
        follower.button = &templ->AddComponent<Button>();
        SceneObject& fill = SceneObject::Create("Fill", &templ->GetTransform());
        EnsureRect(fill);
        follower.fillImage = &fill.AddComponent<Image>();
        SceneObject& label = SceneObject::Create("Label", &templ->GetTransform());
        EnsureRect(label);
        follower.contentText = &label.AddComponent<Text>();
        // The finished object serves as the pattern for followers; the tests work with the one the
        // button spawns and not with this one.
        templ->MarkTemplate();

        SceneObject& point = SceneObject::Create("Point", &world.GetTransform());
        point.GetTransform().SetPosition({0, 0, 8});
        // The template and the location are filled in before the button is activated.
        point.SetActive(false);
        button = &point.AddComponent<WatchAdsButton>();
        button->followerTemplate = templ->GetComponent<TextButton>();
        button->location = "place";
        point.SetActive(true);
        button->OnClickEvent.AddListener([this] { ++presses; });
        button->OnGetSucess.AddListener([this] { ++paid; });
        player = &SceneObject::Create("Player");
        player->SetTag("Player");
        // One frame lets the new objects start before a test uses them.
        Step();
    }
    // Null while no follower is up, which the tests use to tell whether the button is on screen.
    TextButton* Shown() { return button->SpawnedFollower(); }

    TreadmillData data;
    TreadmillCatalog catalog;
    // Created detached from the scene, so the fixture owns it and keeps it alive for as long as
    // the button refers to it.
    std::unique_ptr<SceneObject> templ;
    WatchAdsButton* button = nullptr;
    SceneObject* player = nullptr;
    int presses = 0;
    int paid = 0;
};

TEST_F(WatchAdsButtonTest, ShowsWhileThePlayerIsInsideWithALabelThatFollowsThePool) {
    SceneObject& crate = SceneObject::Create("Crate");
    // The crate lacks the Player tag, so its entry shows nothing.
    button->OnEntityEnter(crate);
    EXPECT_EQ(Shown(), nullptr);
    button->OnEntityEnter(*player);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->contentText->GetText(), "Watch");
    // One credit against a total of 3 reads 1/3. With no total set the label was plain Watch.
    AdsSystem::SetWatchCount(1);
    button->SetTotal(3);
    EXPECT_EQ(Shown()->contentText->GetText(), "1/3");
    AdsSystem::SetWatchCount(2);
    // A change in the pool is picked up by the next frame, with no call on the button itself.
    Step();
    EXPECT_EQ(Shown()->contentText->GetText(), "2/3");
    button->OnEntityExit(*player);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(WatchAdsButtonTest, APressDuringTheAutoFillPaysOnceAndAnUnchangedInteractableKeepsTheButton) {
    // More credits than needed, so a second payment would show: 5 minus one payment leaves 4.
    AdsSystem::SetWatchCount(5);
    button->OnEntityEnter(*player);
    Step();
    TextButton* shown = Shown();
    int recycled = 0;
    // Counts how often the shown follower is given back. A rebuild for an unchanged value would
    // raise it, and would also lose a fill in progress.
    shown->OnRecycleEvent.Add([&](RecyclableObject&) { ++recycled; });
    button->SetInteractable(true);  // already so: nothing happens
    EXPECT_EQ(recycled, 0);

    button->StartFill();
    Step(10);
    shown->button->Press();  // a tap while filling
    // The fill would have pressed by itself at its end. After the tap it must not, so presses and
    // payments both stay at 1.
    Step(60);                // well past the fill's end
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(AdsSystem::WatchCount(), 4);
    EXPECT_FLOAT_EQ(shown->fillImage->fillAmount, 1);

    button->SetInteractable(false);  // gone at once, and no click follows
    EXPECT_EQ(recycled, 1);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(WatchAdsButtonTest, ALockedTreadmillKeepsItsButtonAcrossSaveChangesAndUnlocksOnPayment) {
    SceneObject& beltObject = SceneObject::Create("Belt");
    // The unlock component sets up the button when the object is activated, so its belt, button
    // and data have to be assigned before that.
    beltObject.SetActive(false);
    auto& zone = beltObject.AddComponent<WorldTriggerZone>();
    auto& belt = beltObject.AddComponent<Treadmill>();
    belt.triggerZone = zone;
    auto& unlock = beltObject.AddComponent<TreadmillAdsUnlock>();
    unlock.treadmill = belt;
    unlock.watchButton = button;
    unlock.data = data;
    // A requirement of 0 is read as 1, so the button's total becomes 1 and the belt still starts
    // locked.
    data.requiredAds = 0;  // still one ad
    beltObject.SetActive(true);
    EXPECT_FALSE(belt.IsUnlocked());
    EXPECT_EQ(button->location, "unlock_treadmill_belt");
    EXPECT_EQ(button->total, 1);

    button->OnEntityEnter(*player);
    Step();
    TextButton* shown = Shown();
    int recycled = 0;
    shown->OnRecycleEvent.Add([&](RecyclableObject&) { ++recycled; });
    // Each change makes the lock state get pushed again. The follower has to survive that, or it
    // would vanish under the player's finger while he runs.
    for (int i = 0; i < 3; ++i) SaveSystem::Ins()->MarkDirty();  // as every speed gain does
    EXPECT_EQ(recycled, 0);
    EXPECT_EQ(Shown(), shown);

    // The one credit covers the total of 1, so the press unlocks the belt within the call.
    AdsSystem::SetWatchCount(1);
    shown->button->Press();
    EXPECT_TRUE(belt.IsUnlocked());
    EXPECT_TRUE(TreadmillSystem::Ins()->IsUnlocked(&data));
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(WatchAdsButtonTest, AVipDoorOpensForOneAdAndAnOpenedOneNeverOffersItsButton) {
    // The door's fields are filled in after the component is added to an active object, so callers
    // step a frame before they check anything.
    auto door = [&](const char* id) -> VipDoor& {
        SceneObject& o = SceneObject::Create(id);
        SceneObject& panel = SceneObject::Create("Panel", &o.GetTransform());
        auto& toggler = panel.AddComponent<ActiveToggler>();
        toggler.activeOnOpen = false;  // the panel is there while closed
        auto& group = o.AddComponent<TogglerGroup>();
        group.toggles = {&toggler};
        auto& vip = o.AddComponent<VipDoor>();
        vip.id = id;
        vip.UnlockToggler = group;
        vip.watchButton = button;
        return vip;
    };
    // Stored before the door exists, so the door finds itself already unlocked when it starts.
    prefs->SetInt("vip_unlocked_gold", 1);
    VipDoor& opened = door("gold");
    Step();
    EXPECT_FALSE(opened.Owner().Children()[0]->ActiveSelf());
    button->OnEntityEnter(*player);
    EXPECT_EQ(Shown(), nullptr);
    button->OnEntityExit(*player);
    // Both doors use the same button, so the first is removed before the second takes it over.
    SceneObject::Destroy(opened.Owner());
    Step();

    // The opened door left the button switched off, so it has to be turned on again for the locked
    // one.
    button->SetInteractable(true);
    VipDoor& locked = door("blue");
    Step();
    EXPECT_TRUE(locked.Owner().Children()[0]->ActiveSelf());
    EXPECT_EQ(button->location, "unlock_vip_blue");
    button->OnEntityEnter(*player);
    Step();
    AdsSystem::SetWatchCount(1);
    Shown()->button->Press();
    EXPECT_TRUE(locked.IsUnlocked());
    // The unlock is written under the same kind of key that the opened door was read from.
    EXPECT_EQ(prefs->GetInt("vip_unlocked_blue"), 1);
    EXPECT_FALSE(locked.Owner().Children()[0]->ActiveSelf());
    EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
}  // namespace clackrun::testing
