#include "library/core/PoolObjects.h"

#include <gtest/gtest.h>

#include "LibraryFixture.h"

namespace clackrun::testing {
namespace {

class Coin : public RecyclableObject {
public:
    static void Describe(Type<Coin>& type) { type.Base<RecyclableObject>(); }
    void OnSpawn() override {
        RecyclableObject::OnSpawn();
        ++spawns;
    }
    void OnRecycled() override { ++recycles; }
    int spawns = 0;
    int recycles = 0;
};

class PoolObjectsTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        TypeRegistry::Global().Add<Coin>("PoolTestCoin");
    }
    // An inert template tree with a Coin on its root.
    Coin& MakeTemplate(const std::string& name) {
        templates.push_back(SceneObject::CreateDetached(name));
        templates.back()->MarkTemplate();
        return templates.back()->AddComponent<Coin>();
    }
    std::vector<std::unique_ptr<SceneObject>> templates;
};

TEST_F(PoolObjectsTest, ReusesTheOldestIdleObjectWhereItIs) {
    PoolObjects& pool = *PoolObjects::Ins();
    Coin& templ = MakeTemplate("Coin");
    Coin& a = pool.Spawn(templ);
    Coin& b = pool.Spawn(templ, Vec3(1, 2, 3));
    EXPECT_EQ(a.Owner().Parent(), nullptr);  // a fresh copy has no parent
    EXPECT_EQ(b.GetTransform().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(a.poolName, "Coin");

    a.Recycle();
    b.Recycle();
    EXPECT_FALSE(a.Owner().ActiveSelf());
    EXPECT_EQ(pool.IdleCount("Coin"), 2u);

    Coin& again = pool.Spawn(templ, Vec3(4, 0, 0));
    EXPECT_EQ(&again, &a);
    EXPECT_TRUE(a.Owner().ActiveInHierarchy());
    EXPECT_FALSE(a.IsInPool);
    EXPECT_EQ(a.Owner().Parent(), &pool.Owner());  // reused in place, under the pool
    EXPECT_EQ(a.GetTransform().Position(), Vec3(4, 0, 0));
    EXPECT_EQ(a.spawns, 2);
}

TEST_F(PoolObjectsTest, TemplatesWithTheSameNameShareAQueue) {
    PoolObjects& pool = *PoolObjects::Ins();
    Coin& red = MakeTemplate("Token");
    Coin& blue = MakeTemplate("Token");
    Coin& copy = pool.Spawn(red);
    copy.Recycle();
    EXPECT_EQ(&pool.Spawn(blue), &copy);
}

TEST_F(PoolObjectsTest, ParentFormResetsLocalPlacementAfterOnSpawn) {
    PoolObjects& pool = *PoolObjects::Ins();
    Coin& templ = MakeTemplate("Coin");
    SceneObject& holder = SceneObject::Create("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    Coin& coin = pool.Spawn(templ, &holder.GetTransform());
    EXPECT_EQ(coin.Owner().Parent(), &holder);
    EXPECT_EQ(coin.GetTransform().Position(), Vec3(10, 0, 0));

    coin.GetTransform().SetLocalPosition({3, 3, 3});
    coin.Recycle();
    Coin& loose = pool.Spawn(templ, static_cast<Transform*>(nullptr));
    EXPECT_EQ(loose.GetTransform().LocalPosition(), Vec3(0));
}

TEST_F(PoolObjectsTest, RecyclingTwiceRunsTheCallbacksOnce) {
    Coin& templ = MakeTemplate("Coin");
    Coin& coin = PoolObjects::Ins()->Spawn(templ);
    int events = 0, lateEvents = 0;
    Coin* respawned = nullptr;
    coin.OnRecycleEvent.Add([&](RecyclableObject& obj) {
        ++events;
        // A subscriber may take the object straight back; what it adds is dropped.
        respawned = &PoolObjects::Ins()->Spawn(templ);
        obj.OnRecycleEvent.Add([&](RecyclableObject&) { ++lateEvents; });
    });
    coin.Recycle();
    EXPECT_EQ(respawned, &coin);
    coin.Recycle();
    coin.Recycle();  // already idle
    EXPECT_EQ(events, 1);
    EXPECT_EQ(lateEvents, 0);
    EXPECT_EQ(coin.recycles, 2);
}

TEST_F(PoolObjectsTest, AnEarlyRecycleCancelsTheAutoRecycleWait) {
    Coin& templ = MakeTemplate("Coin");
    templ.isAutoRecycle = true;
    templ.timeAutoRecycle = 2;
    Coin& coin = PoolObjects::Ins()->Spawn(templ);
    Step(60);
    coin.Recycle();
    PoolObjects::Ins()->Spawn(templ);
    Step(90);  // 1.5 s: the first wait would have ended by now
    EXPECT_FALSE(coin.IsInPool);
    Step(40);
    EXPECT_TRUE(coin.IsInPool);
    EXPECT_EQ(coin.recycles, 2);
}

TEST_F(PoolObjectsTest, ADestroyedIdleObjectIsReplacedByANewCopy) {
    Coin& templ = MakeTemplate("Coin");
    Coin& coin = PoolObjects::Ins()->Spawn(templ);
    coin.Recycle();
    SceneObject::Destroy(coin.Owner());
    runtime->FlushDestroys();
    Coin& fresh = PoolObjects::Ins()->Spawn(templ);
    EXPECT_TRUE(fresh.Owner().ActiveInHierarchy());
    EXPECT_EQ(PoolObjects::Ins()->IdleCount("Coin"), 0u);
}

TEST_F(PoolObjectsTest, ExtensionRecyclesEveryElementAndEmptiesTheList) {
    Coin& templ = MakeTemplate("Coin");
    std::vector<Coin*> coins{&PoolObjects::Ins()->Spawn(templ), &PoolObjects::Ins()->Spawn(templ)};
    PoolExtension::Recycle(coins);
    EXPECT_TRUE(coins.empty());
    EXPECT_EQ(PoolObjects::Ins()->IdleCount("Coin"), 2u);
    PoolExtension::Recycle(coins);
    EXPECT_TRUE(coins.empty());
}

}  // namespace
}  // namespace clackrun::testing
