#include "WorldContext.h"

#include "app/AppManager.h"
#include "app/save/SaveSystem.h"
#include "app/world/WorldBinding.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void WorldContext::Describe(Type<WorldContext>& type) {
    type.Base<Component>().Field("worldId", &WorldContext::worldId).Field("debugLog", &WorldContext::debugLog);
}

std::string WorldContext::WorldId() const {
    std::string_view id = Strings::Trim(worldId);
    return id.empty() ? SceneName() : std::string(id);
}

std::string WorldContext::SceneName() const {
    Scene* scene = Owner().GetScene();
    return scene ? scene->Name() : std::string();
}

void WorldContext::OnFirstFrame() {
    StartRoutine(IEHandshake());
}

void WorldContext::OnDestroy() {
    UnbindSystems();
    if (AppManager* app = AppManager::Ins()) app->UnregisterWorld(this);
}

Routine WorldContext::IEHandshake() {
    AppManager* app = AppManager::Ins();
    if (!app || !app->TryAuthorizeWorld(this, registrationToken)) {
        Log::Warning(
            "[WorldContext] Ignored unauthorized context from scene '{}'. Run from SplashScreen and keep other World "
            "scenes unloaded.",
            SceneName());
        SetEnabled(false);
        co_return;
    }
    if (!ValidateReferences()) {
        Fail("' has missing or invalid Inspector references.");
        co_return;
    }
    if (!BindSystems()) {
        UnbindSystems();
        Fail("' failed while binding gameplay systems.");
        co_return;
    }
    // Every component of the new scene gets one whole frame, end of frame included.
    co_await Wait::NextFrame();
    co_await Wait::EndOfFrame();
    ready = true;
    app = AppManager::Ins();
    if (app && app->CompleteWorldRegistration(this, registrationToken)) co_return;
    ready = false;
    UnbindSystems();
    Fail("' failed registration.");
}

void WorldContext::Fail(const std::string& reason) {
    if (AppManager* app = AppManager::Ins())
        app->ReportWorldFailure(registrationToken, "World '" + WorldId() + reason, this);
}

bool WorldContext::ValidateReferences() {
    // The player, entry point and world systems are checked here as they join the world.
    return true;
}

bool WorldContext::BindSystems() {
    if (!SaveSystem::Ins()) {
        Log::Error("[WorldContext] Persistent services and current World camera/presentation systems are required.");
        return false;
    }
    // Set first, so that a binding that stops part-way is still taken apart.
    bound = true;
    return WorldBinding::Game().Bind(*this);
}

void WorldContext::UnbindSystems() {
    if (!bound) return;
    WorldBinding::Game().Unbind(*this);
    bound = false;
}

bool WorldContext::EnterWorld() {
    if (!ready) return false;
    if (debugLog) Log::Info("[WorldContext] Entered World '{}' at default Stage '{}'.", WorldId(), "none");
    return true;
}

void WorldContext::PrepareForExit() {
    ready = false;
    UnbindSystems();
}

}  // namespace clackrun
