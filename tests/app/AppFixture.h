#pragma once
// A runtime with a preference store on a file of its own, ticked at each
// frame's end as the game's is, so writes really flush.
#include <memory>

#include "engine/scene/SceneFixture.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/PreferenceSystem.h"
#include "engine/storage/TempDir.h"

namespace clackrun::testing {

class AppTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        store = std::make_unique<PreferenceStore>();
        ASSERT_TRUE(store->Open(dir.Path() / "prefs.db"));
        PreferenceStore::SetCurrent(store.get());
        runtime->AddSystem(std::make_unique<PreferenceSystem>());
    }
    void TearDown() override {
        SceneTest::TearDown();
        PreferenceStore::SetCurrent(nullptr);
        store.reset();
    }
    // Runs frames until real time has gone on by at least `seconds`.
    void StepSeconds(double seconds) {
        double end = Time::RealTime() + seconds - 1e-9;
        while (Time::RealTime() < end) Step();
    }

    TempDir dir;
    std::unique_ptr<PreferenceStore> store;
};

}  // namespace clackrun::testing
