#pragma once
// A bound first world, built in code, with the world loader idle beside it, so
// that teleports can start; the blink overlay is on a canvas of its own.
#include <memory>
#include <string>
#include <vector>

#include "app/AppManager.h"
#include "app/save/SaveSystem.h"
#include "app/world/WorldFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "gameplay/GameplayFixture.h"
#include "support/teleport/TeleportBlinkScreen.h"

namespace clackrun::testing {

class TeleportTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        content = std::make_unique<Content>(std::filesystem::path(CLACKRUN_SOURCE_DIR) / "content");
        Content::SetCurrent(content.get());
    }
    void TearDown() override {
        GameplayTest::TearDown();
        Content::SetCurrent(nullptr);
    }
    // The boot services, an idle loader and a bound world; events are recorded as "reveal:<reason>" and
    // "done:<reason>".
    WorldContext& World(bool blink = true) {
        Spawn<SaveSystem, AppManager>("Boot", [](SceneObject& o) { AddPersistentServices(o); });
        SceneObject& root =
            Spawn<WorldContext>("world_01", [](SceneObject& o) { FurnishWorld(o, *o.GetComponent<WorldContext>()); });
        Step();
        WorldContext& world = *root.GetComponent<WorldContext>();
        EXPECT_TRUE(world.BindSystems());
        TeleportPresentationSystem::Ins()->useBlinkWhenTeleport = blink;
        if (blink) {
            SceneObject& overlay = Spawn<Canvas, Image, CanvasGroup, TeleportBlinkScreen>("Overlay");
            TeleportPresentationSystem::Ins()->SetBlinkScreen(overlay.GetComponent<TeleportBlinkScreen>());
        }
        TeleportSystem& teleports = *world.TeleportSystem();
        teleports.TeleportReadyToReveal.Add([this](const TeleportResult& r) { Record("reveal", r); });
        teleports.TeleportCompleted.Add([this](const TeleportResult& r) { Record("done", r); });
        Step();
        return world;
    }
    void Record(const char* what, const TeleportResult& r) {
        events.push_back(std::string(what) + ":" + std::string(TeleportReasonName(r.Reason)) +
                         (r.IsDefaultSpawn ? ":home" : ""));
    }
    TeleportBlinkScreen* Blink() { return TeleportPresentationSystem::Ins()->BlinkScreen(); }

    std::unique_ptr<Content> content;
    std::vector<std::string> events;
};

}  // namespace clackrun::testing
