/*
 * Takes the game from its first frame into a world, and from one world to the next. LoadWorld
 * checks the name, sets loadState to Loading and starts a coroutine that leaves the old world,
 * opens the loading screen and loads the scene. A WorldContext calling in, or the coroutine's own
 * checks, then settles loadState, which the coroutine polls. A settled state stays until the next
 * accepted load, and transitionToken tells late calls from current ones.
 */
#include "AppManager.h"

#include <memory>

#include "app/save/SaveSystem.h"
#include "app/world/WorldContext.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "keycap/spawner/KeycapSpawner.h"
#include "library/gui/GUIController.h"
#include "publisher/analytics/FirebaseLogger.h"
#include "publisher/loading/LoadingGUI.h"

namespace clackrun {

namespace {

// Active, enabled components of class T in a scene: the ones whose hooks will run.
template <class T>
size_t CountLive(const Scene& scene) {
    size_t count = 0;
    for (auto& root : scene.Roots()) {
        for (T* c : root->GetComponentsInChildren<T>()) count += c->Enabled() ? 1 : 0;
    }
    return count;
}

}  // namespace

void AppManager::Describe(Type<AppManager>& type) {
    type.Base<Component>()
        .Field("initialWorldScene", &AppManager::initialWorldScene)
        .Field("debugLog", &AppManager::debugLog);
}

void AppManager::OnFirstFrame() {
    if (Strings::Trim(initialWorldScene).empty()) {
        Log::Error("[AppManager] Initial World Scene is missing.");
        return;
    }
    SaveSystem* save = SaveSystem::Ins();
    if (!save) {
        Log::Error("[AppManager] SaveSystem is required before loading the initial World.");
        return;
    }
    // Must come before ChooseFirstScene, which reads the last world's scene name out of the save
    // data.
    save->EnsureLoaded();
    LoadWorld(ChooseFirstScene());
}

std::string AppManager::ChooseFirstScene() const {
    std::string saved;
    if (SaveSystem* save = SaveSystem::Ins()) saved = std::string(Strings::Trim(save->Data().app.lastWorldScene));
    if (!saved.empty()) {
        if (IsWorldScene(saved)) {
            if (debugLog) Log::Info("[AppManager] Restoring last World scene '{}'.", saved);
            return saved;
        }
        Log::Warning("[AppManager] Saved World scene '{}' is unavailable. Falling back to '{}'.", saved,
                     initialWorldScene);
    }
    // The fallback is not checked here; LoadWorld refuses it if it is no world scene.
    return std::string(Strings::Trim(initialWorldScene));
}

// With a build of {"Boot", "WorldA"}, "WorldA" gets as far as the build lookup, while "Boot", ""
// and "x/WorldA" are turned down before it.
bool AppManager::IsWorldScene(const std::string& sceneName) const {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime || sceneName.empty()) return false;
    // Names come from saves and designers: a name is looked up in the build, never read as a path.
    if (sceneName.find_first_of("/\\") != std::string::npos) return false;
    const auto& build = runtime->BuildScenes();
    // The game starts in the first scene of the build; loading it again would double every service.
    if (!build.empty() && build.front() == sceneName) return false;
    return runtime->IsInBuild(sceneName);
}

// A refused call returns before any member changes, so the running load or the last result is left
// as it was.
bool AppManager::LoadWorld(const std::string& sceneName) {
    if (transitionRunning) return false;
    if (Strings::Trim(sceneName).empty()) {
        Log::Error("[AppManager] Cannot load a World without a scene name.");
        return false;
    }
    if (!IsWorldScene(sceneName)) {
        Log::Error("[AppManager] Scene '{}' is not available in Build Settings.", sceneName);
        return false;
    }
    requestedScene = std::string(Strings::Trim(sceneName));
    // Set before the routine starts, so a second call is refused from here on. The routine clears
    // it when it ends.
    transitionRunning = true;
    loadState = WorldLoadState::Loading;
    lastFailureReason.clear();
    // The first accepted load gets token 1; 0 means that no load has been accepted yet.
    int token = ++transitionToken;
    StartRoutine(IELoadWorld(token));
    return true;
}

Routine AppManager::IELoadWorld(int token) {
    if (activeWorld) {
        Ref<WorldContext> old = activeWorld;
        // Cleared before the event and PrepareForExit, so listeners find no active world and an
        // UnregisterWorld call from the old one does not raise the event twice.
        activeWorld.Reset();
        ActiveWorldChanged.Raise(nullptr);
        if (old) old->PrepareForExit();
    }
    // Raised by hand before the screen starts waiting, so the gap between entering the world and
    // the end of spawning counts as spawning too.
    KeycapSpawner::isSpawning = true;
    if (SaveSystem* save = SaveSystem::Ins()) save->SaveIfDirty();
    if (LoadingGUI* screen = GUIController::Ins()->Open<LoadingGUI>()) {
        // The wait holds a Ref rather than a bare this, so it reads false if the manager is gone.
        Ref<AppManager> self(this);
        screen->SetWait([self] { return self && self->IsWorldLoadResolved() && !KeycapSpawner::isSpawning; });
    }
    RenderSystem::lodBias = 3;

    Runtime& runtime = Runtime::Current();
    Ref<SceneLoad> load = runtime.LoadSceneAsync(requestedScene);
    arrivedScene_ = nullptr;
    runtime.sceneLoaded.AddOnce(*this, &AppManager::OnSceneLoaded);
    // The handle reads as none once the load has finished, well or badly.
    while (load) co_await Wait::NextFrame();
    runtime.sceneLoaded.Remove(*this, &AppManager::OnSceneLoaded);
    // Null here means that the load ended without a scene of the requested name. The member is
    // cleared at once so that it cannot outlive the scene it points to.
    Scene* scene = arrivedScene_;
    arrivedScene_ = nullptr;
    if (!scene) {
        ReportWorldFailure(token, "Failed to start loading scene '" + requestedScene + "'.", this);
        // No spawner will run: lower the flag so the loading screen can close.
        KeycapSpawner::isSpawning = false;
        transitionRunning = false;
        co_return;
    }
    // Only a scene's context resolves the load and only its spawner lowers the flag.
    size_t contexts = CountLive<WorldContext>(*scene);
    // A wrong count settles the load as failed but does not end the routine: a spawner in the
    // scene may still be working, and the waits below cover it.
    if (contexts != 1) {
        ReportWorldFailure(
            token,
            fmt::format("Scene '{}' holds {} WorldContexts; a World needs exactly one.", requestedScene, contexts),
            this);
    }
    // If the context count was wrong as well, that first reason stands, because the load is no
    // longer Loading when this one is reported.
    if (CountLive<KeycapSpawner>(*scene) == 0) {
        ReportWorldFailure(token, "Scene '" + requestedScene + "' holds no KeycapSpawner.", this);
        KeycapSpawner::isSpawning = false;
    }
    co_await Wait::Until([this, token] { return transitionToken != token || IsWorldLoadResolved(); });
    // The world may already be entered at this point. Waiting for the spawner as well keeps
    // LoadWorld closed until the floor is done.
    co_await Wait::Until([] { return !KeycapSpawner::isSpawning; });
    Log::Info("World Loaded");
    if (transitionToken == token) transitionRunning = false;
}

// The event can bring other scenes too, so only the requested name is kept.
void AppManager::OnSceneLoaded(Scene& scene) {
    if (scene.Name() == requestedScene) arrivedScene_ = &scene;
}

// A refusal leaves loadState at Loading, so the context of the right scene can still ask
// afterwards.
bool AppManager::TryAuthorizeWorld(WorldContext* world, int& token) {
    token = transitionToken;
    if (!world || !transitionRunning || loadState != WorldLoadState::Loading) return false;
    std::string scene = world->SceneName();
    if (scene == requestedScene) return true;
    if (debugLog) {
        Log::Warning("[AppManager] Rejected WorldContext from scene '{}'. Expected '{}'.", scene, requestedScene);
    }
    return false;
}

// A stale token, say 3 when the current one is 4, is dropped without touching the newer load. A
// wrong scene or a failed EnterWorld under the current token fails the load.
bool AppManager::CompleteWorldRegistration(WorldContext* world, int token) {
    if (!world || token != transitionToken || loadState != WorldLoadState::Loading) return false;
    std::string scene = world->SceneName();
    if (scene != requestedScene) {
        ReportWorldFailure(token, "World belongs to scene '" + scene + "', expected '" + requestedScene + "'.", this);
        return false;
    }
    if (!world->EnterWorld()) {
        ReportWorldFailure(token, "World '" + world->WorldId() + "' failed to enter.", this);
        return false;
    }
    activeWorld = world;
    loadState = WorldLoadState::Succeeded;
    RecordWorldInSave(*world);
    if (FirebaseLogger* analytics = FirebaseLogger::Ins()) {
        analytics->LogEvent("enter_world",
                            std::vector<AnalyticsParameter>{{"world_id", world->WorldId()}, {"scene_name", scene}});
    }
    // Raised after the world, the state and the save are all set, so listeners can read any of
    // them.
    ActiveWorldChanged.Raise(world);
    if (debugLog) Log::Info("[AppManager] World ready. Scene={0}, Token={1}.", requestedScene, token);
    return true;
}

void AppManager::RecordWorldInSave(WorldContext& world) {
    SaveSystem* save = SaveSystem::Ins();
    if (!save) return;
    AppProgressSaveDataQZL& app = save->Data().app;
    std::string id = world.WorldId();
    std::string scene = world.SceneName();
    // Entering the same world again leaves the save clean and causes no extra write.
    if (app.lastWorldScene == scene && app.lastWorldId == id) return;
    app.lastWorldScene = scene;
    app.lastWorldId = id;
    save->MarkDirty();
    if (debugLog) Log::Info("[AppManager] Saved active World. WorldId={}, Scene={}.", id, scene);
}

void AppManager::ReportWorldFailure(int token, const std::string& reason, const Object*) {
    if (token != transitionToken || loadState != WorldLoadState::Loading) return;
    std::string_view trimmed = Strings::Trim(reason);
    // A reason of nothing but spaces gets the stock text, so a failed load has a reason to show.
    lastFailureReason = trimmed.empty() ? std::string("Unknown World bootstrap failure.") : std::string(trimmed);
    loadState = WorldLoadState::Failed;
    Log::Error("[AppManager] World load failed: {}", lastFailureReason);
}

// Only the active world can clear the slot; a late call from an earlier world does not remove its
// successor.
void AppManager::UnregisterWorld(WorldContext* world) {
    if (!world || activeWorld.Get() != world) return;
    activeWorld.Reset();
    ActiveWorldChanged.Raise(nullptr);
}

}  // namespace clackrun
