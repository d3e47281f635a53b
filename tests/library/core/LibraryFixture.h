#pragma once
// A scene test with the library's classes registered and a preference store of
// the test's own.
#include "../../engine/scene/SceneFixture.h"
#include "engine/EngineTypes.h"
#include "engine/storage/PreferenceStore.h"
#include "library/LibraryTypes.h"

namespace clackrun::testing {

class LibraryTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterEngineTypes(TypeRegistry::Global());
        RegisterLibraryTypes(TypeRegistry::Global());
        PreferenceStore::SetCurrent(&prefs);
    }
    void TearDown() override {
        PreferenceStore::SetCurrent(nullptr);
        SceneTest::TearDown();
    }

    PreferenceStore prefs;
};

}  // namespace clackrun::testing
