#pragma once
// A screen test over the game's real services, with tweens ticking and the
// shipped content folder current, so screens come from their real templates.
#include <filesystem>
#include <memory>

#include "../gameplay/GameplayFixture.h"
#include "engine/scene/Content.h"
#include "engine/tween/TweenRunner.h"

namespace clackrun::testing {

class ShippedScreenTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        TweenRunner::Install(*runtime);
        shipped = std::make_unique<Content>(std::filesystem::path(CLACKRUN_SOURCE_DIR) / "content");
        Content::SetCurrent(shipped.get());
    }
    void TearDown() override {
        runtime.reset();
        Content::SetCurrent(nullptr);
        GameplayTest::TearDown();
    }

    std::unique_ptr<Content> shipped;
};

}  // namespace clackrun::testing
