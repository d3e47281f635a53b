#include "library/core/Singleton.h"

#include <gtest/gtest.h>

#include "../../engine/scene/SceneFixture.h"

namespace clackrun::testing {
namespace {

class Service : public Singleton<Service> {
protected:
    void SetUp() override { ++setUps; }

public:
    int setUps = 0;
};

class LibraryService : public AutoInstantiateSingletonJV<LibraryService> {
protected:
    void SetUp() override { ++made; }

public:
    static inline int made = 0;
};

TEST_F(SceneTest, SingletonRegistersAtCreationAndTheLastWins) {
    EXPECT_EQ(Service::Ins(), nullptr);
    auto& first = SceneObject::Create("First").AddComponent<Service>();
    auto& second = SceneObject::Create("Second").AddComponent<Service>();
    EXPECT_EQ(Service::Ins(), &second);
    EXPECT_EQ(first.setUps, 1);
    SceneObject::Destroy(first.Owner());
    runtime->FlushDestroys();
    EXPECT_EQ(Service::Ins(), &second);
    SceneObject::Destroy(second.Owner());
    runtime->FlushDestroys();
    EXPECT_EQ(Service::Ins(), nullptr);
}

TEST_F(SceneTest, AutoSingletonMakesOneKeptObjectOnFirstUse) {
    LibraryService::made = 0;
    LibraryService* service = LibraryService::Ins();
    EXPECT_EQ(LibraryService::Ins(), service);
    EXPECT_EQ(LibraryService::made, 1);
    EXPECT_EQ(service->Owner().Name(), "[JV Extension] LibraryService");
    EXPECT_EQ(service->Owner().GetScene(), &runtime->KeptScene());
    SceneObject::Destroy(service->Owner());
    runtime->FlushDestroys();
    EXPECT_NE(LibraryService::Ins(), nullptr);
    EXPECT_EQ(LibraryService::made, 2);
}

}  // namespace
}  // namespace clackrun::testing
