#pragma once
// A runtime with the game's classes, an in-memory preference store and the
// local providers installed, stepped the way the host steps them: the
// providers tick first, and no game frame runs while a full-screen ad is up.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/PreferenceSystem.h"
#include "services/LocalServices.h"
#include "services/ads/LocalAdService.h"

namespace clackrun::testing {

class PublisherTest : public ::testing::Test {
protected:
    static constexpr double kDelta = 1.0 / 60.0;

    void SetUp() override {
        Log::SetStderr(false);
        RegisterGameTypes();
        NewProcess();
    }
    void TearDown() override {
        EndProcess();
        PreferenceStore::SetCurrent(nullptr);
        prefs.reset();
        Log::SetStderr(true);
    }
    // A fresh runtime and providers on the same preference store: the next start of the game.
    void NewProcess(LocalServiceSettings settings = {}) {
        EndProcess();
        if (!prefs) {
            prefs = std::make_unique<PreferenceStore>();
            PreferenceStore::SetCurrent(prefs.get());
        }
        services = std::make_unique<LocalServices>(std::move(settings), std::filesystem::path());
        services->Install();
        runtime = std::make_unique<Runtime>();
        runtime->AddSystem(std::make_unique<HttpSystem>());
        runtime->AddSystem(std::make_unique<PreferenceSystem>());
        services->Ads().fullScreenChanged.Add([this](bool shown) { runtime->NotifyPause(shown); });
    }
    void EndProcess() {
        runtime.reset();
        services.reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Virtual time runs far ahead of a real loopback answer.
            if (HttpClient::Current().Pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            bool underAd = services->Ads().FullScreen().has_value();
            services->Tick(kDelta);
            if (underAd || services->Ads().FullScreen()) continue;
            runtime->Frame(kDelta);
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(std::llround(seconds * 60))); }
    // Steps until test holds; false after maxSeconds.
    bool StepUntil(const std::function<bool()>& test, double maxSeconds = 30) {
        for (int i = 0; i < maxSeconds * 60; ++i) {
            if (test()) return true;
            Step();
        }
        return test();
    }
    // One scene root whose components are added, and set up by configure, before any is created.
    template <class... C, class F>
    SceneObject& Spawn(const char* name, F&& configure) {
        auto scene = std::make_unique<Scene>(name);
        auto root = SceneObject::CreateDetached(name);
        (root->template AddComponent<C>(), ...);
        configure(*root);
        SceneObject& made = *root;
        scene->AddRoot(std::move(root));
        runtime->AddScene(std::move(scene), true);
        return made;
    }
    template <class... C>
    SceneObject& Spawn(const char* name) {
        return Spawn<C...>(name, [](SceneObject&) {});
    }

    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<LocalServices> services;
    std::unique_ptr<Runtime> runtime;
};

}  // namespace clackrun::testing
