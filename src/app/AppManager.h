#pragma once
// The boot-scene service that starts the game and loads world scenes, one at a
// time. Each accepted load gets a new transition token; the loaded scene's
// WorldContext asks for authorisation with it and reports back once its
// systems are bound, and only then is the world entered, recorded in the save
// and announced. The loading screen covers the load until the world is
// resolved and the keycap floor has finished spawning.
//
// Lives for the process on a kept object. ActiveWorld() reads as none between
// worlds and once the world's scene is gone.
#include <string>

#include "engine/core/Event.h"
#include "library/core/Singleton.h"

namespace clackrun {

class Scene;
class WorldContext;

class AppManager final : public Singleton<AppManager> {
public:
    enum class WorldLoadState { Idle = 0, Loading = 1, Succeeded = 2, Failed = 3 };

    static void Describe(Type<AppManager>& type);

    // Raised with the world once it is entered, and with null when it stops being active.
    static inline Event<WorldContext*> ActiveWorldChanged;

    // Starts loading a world scene of the build; false while a load runs or for
    // a name that is no world scene of the build.
    bool LoadWorld(const std::string& sceneName);
    // Called by the loaded scene's context; token is the current one whatever the answer.
    bool TryAuthorizeWorld(WorldContext* world, int& token);
    // Called by the context once its systems are bound: enters the world.
    bool CompleteWorldRegistration(WorldContext* world, int token);
    bool RegisterWorld(WorldContext* world, int token) { return CompleteWorldRegistration(world, token); }
    // Only the first report of the current load counts.
    void ReportWorldFailure(int token, const std::string& reason, const Object* context = nullptr);
    void UnregisterWorld(WorldContext* world);

    bool IsSceneLoaded() const { return loadState == WorldLoadState::Succeeded; }
    bool isSceneLoaded() const { return IsSceneLoaded(); }
    bool DidWorldLoadSucceed() const { return IsSceneLoaded(); }
    bool IsWorldLoadResolved() const {
        return loadState == WorldLoadState::Succeeded || loadState == WorldLoadState::Failed;
    }
    bool IsTransitionRunning() const { return transitionRunning; }
    WorldLoadState LoadState() const { return loadState; }
    const std::string& LastFailureReason() const { return lastFailureReason; }
    const std::string& RequestedScene() const { return requestedScene; }
    WorldContext* ActiveWorld() const { return activeWorld.Get(); }
    int ActiveTransitionToken() const { return transitionToken; }
    // True for a scene of the build other than the boot scene; never a path.
    bool IsWorldScene(const std::string& sceneName) const;

    std::string initialWorldScene;  // the world scene of a first start
    bool debugLog = false;          // information lines on each load

    void OnFirstFrame() override;

private:
    Routine IELoadWorld(int token);
    // The scene a load routine should restore first: the saved one when it is a world scene.
    std::string ChooseFirstScene() const;
    void RecordWorldInSave(WorldContext& world);
    void OnSceneLoaded(Scene& scene);

    Ref<WorldContext> activeWorld;
    std::string requestedScene;
    bool transitionRunning = false;
    int transitionToken = 0;
    WorldLoadState loadState = WorldLoadState::Idle;
    std::string lastFailureReason;
    Scene* arrivedScene_ = nullptr;  // the requested scene, between its arrival and the routine's next step
};

}  // namespace clackrun
