#pragma once
// A runtime with the scene classes registered, and a probe component that
// records every hook it receives into one shared journal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneTypes.h"

namespace clackrun::testing {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Records its hooks as "<object>.<Hook>".
class Probe : public Component {
public:
    static void Describe(Type<Probe>& type) {
        type.Base<Component>().Field("other", &Probe::other).Field("count", &Probe::count);
    }
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnFirstFrame() override { Note("FirstFrame"); }
    void OnFrame() override {
        Note("Frame");
        if (onFrame) onFrame(*this);
    }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnQuit() override { Note("Quit"); }
    void Note(const char* hook) { Journal().push_back(Owner().Name() + "." + hook); }

    Ref<Component> other;
    int count = 0;
    std::function<void(Probe&)> onFrame;
};

// Has no hooks at all: it must join no frame list.
class Resting : public Component {
public:
    static void Describe(Type<Resting>& type) { type.Base<Component>().Field("value", &Resting::value); }
    float value = 0;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        static bool registered = false;
        if (!registered) {
            RegisterSceneTypes(TypeRegistry::Global());
            TypeRegistry::Global().Add<Probe>("Probe");
            TypeRegistry::Global().Add<Resting>("Resting");
            registered = true;
        }
        Journal().clear();
        runtime = std::make_unique<Runtime>();
    }
    void TearDown() override {
        runtime.reset();
        Log::SetStderr(true);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Frame(1.0 / 60.0);
    }
    // Hooks recorded since the last call.
    std::vector<std::string> Take() { return std::exchange(Journal(), {}); }

    std::unique_ptr<Runtime> runtime;
};

}  // namespace clackrun::testing
