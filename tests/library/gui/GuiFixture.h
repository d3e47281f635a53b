#pragma once
// A library test with tweens ticking in the runtime and a content folder of the
// test's own, where screen templates are written as JSON.
#include <fstream>

#include "../../engine/storage/TempDir.h"
#include "../core/LibraryFixture.h"
#include "engine/scene/Content.h"
#include "engine/tween/TweenRunner.h"
#include "library/gui/BasePopupGUI.h"

namespace clackrun::testing {

class GuiTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        TweenRunner::Install(*runtime);
        content = std::make_unique<Content>(folder.Path());
        Content::SetCurrent(content.get());
        BasePopupGUI::OpeningCount = 0;
    }
    void TearDown() override {
        runtime.reset();
        Content::SetCurrent(nullptr);
        content.reset();
        LibraryTest::TearDown();
    }
    // Writes content/<path>.json; must come before the first load of that path.
    void Write(const std::string& path, const std::string& json) {
        std::filesystem::path file = folder.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    // Runs frames of real time, seconds.
    void RunFor(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    TempDir folder;
    std::unique_ptr<Content> content;
};

}  // namespace clackrun::testing
