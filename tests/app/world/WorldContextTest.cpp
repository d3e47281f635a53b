#include "app/world/WorldContext.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/world/WorldBinding.h"
#include "publisher/PublisherFixture.h"

namespace clackrun::testing {

class WorldContextTest : public PublisherTest {};

TEST_F(WorldContextTest, AWorldSceneOpenedWithoutTheLoaderIsIgnored) {
    LogCapture log;
    SceneObject& root = Spawn<WorldContext>("world_01");
    WorldContext& world = *root.GetComponent<WorldContext>();
    Step(3);
    EXPECT_TRUE(
        log.Contains("[WorldContext] Ignored unauthorized context from scene 'world_01'. Run from SplashScreen "
                     "and keep other World scenes unloaded.",
                     LogLevel::Warning));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(world.Enabled());
    EXPECT_FALSE(world.IsBound());
    EXPECT_FALSE(world.IsReady());
    EXPECT_FALSE(world.EnterWorld());
    EXPECT_EQ(world.WorldId(), "world_01");
}

TEST_F(WorldContextTest, BindingStopsAtTheFirstFailureAndUnbindingUndoesEveryStepInReverse) {
    SceneObject& root = Spawn<WorldContext>("w");
    WorldContext& world = *root.GetComponent<WorldContext>();
    std::vector<std::string> calls;
    auto step = [&](std::string name, bool result) {
        return WorldBinding::Step{name,
                                  [&calls, name, result](WorldContext&) {
                                      calls.push_back("bind " + name);
                                      return result;
                                  },
                                  [&calls, name](WorldContext&) {
                                      calls.push_back("unbind " + name);
                                      if (name == "b") throw std::runtime_error("half bound");
                                  }};
    };
    WorldBinding binding({step("a", true), step("b", true), step("c", false), step("d", true),
                          WorldBinding::Step{"no result", nullptr, nullptr}});
    LogCapture log;
    EXPECT_FALSE(binding.Bind(world));
    EXPECT_EQ(calls, (std::vector<std::string>{"bind a", "bind b", "bind c"}));
    calls.clear();
    binding.Unbind(world);
    EXPECT_EQ(calls, (std::vector<std::string>{"unbind d", "unbind c", "unbind b", "unbind a"}));
    EXPECT_TRUE(log.Contains("[WorldContext] Unbinding 'b' failed: half bound", LogLevel::Error));

    WorldBinding passing({step("a", true), WorldBinding::Step{"always", nullptr, nullptr}});
    EXPECT_TRUE(passing.Bind(world));
}

}  // namespace clackrun::testing
