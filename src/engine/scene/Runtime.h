#pragma once
// The frame loop's engine side: the loaded scenes, the hook lists, routines,
// the destroy batch, scene loads and the engine systems.
//
// One frame, in order:
//   clocks advance; systems' OnFrameBegin (input, network completions)
//   queued OnFirstFrame calls (the start-up hook first, once)
//   0..n physics steps at 50 Hz: OnPhysicsStep hooks, then systems' OnPhysicsStep
//   OnFrame hooks; routines waiting for the next frame or for time
//   OnLateFrame hooks; systems' OnLateFrame (tweens, cameras)
//   the destroy batch; a finished scene load is swapped in
//   systems' OnFrameEnd (layout) and OnDraw; routines waiting for the end of frame
//
// One runtime exists at a time; Runtime::Current() reaches it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"

namespace clackrun {

// An engine service ticked by the frame loop (physics, sound, tweens, drawing).
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void OnFrameBegin() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateFrame() {}
    virtual void OnFrameEnd() {}
    virtual void OnDraw() {}
    virtual void OnPause(bool paused) {}
    virtual void OnFocus(bool focused) {}
    virtual void OnQuit() {}
};

// The progress of an asynchronous scene load. Kept by the runtime until done.
class SceneLoad final : public Object {
public:
    std::string sceneName;
    bool isDone = false;
    bool succeeded = false;
    std::string error;
    float progress = 0;  // 0..1
    Event<SceneLoad&> completed;
};

// Builds a scene's detached, inert trees from content. Returns null and sets
// error on failure. Installed by the content layer.
using SceneSource = std::function<std::unique_ptr<Scene>(std::string_view name, std::string& error)>;

struct FrameCounts {
    size_t objects = 0;
    size_t frameHooks = 0;  // OnFrame calls made in the last frame
    size_t routines = 0;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent() { return current_; }

    // Systems are ticked in the order added and destroyed in reverse.
    template <class S>
    S& AddSystem(std::unique_ptr<S> system) {
        S& ref = *system;
        systems_.push_back({std::type_index(typeid(S)), std::move(system)});
        return ref;
    }
    template <class S>
    S* GetSystem() const {
        for (auto& entry : systems_) {
            if (entry.type == std::type_index(typeid(S))) return static_cast<S*>(entry.system.get());
        }
        return nullptr;
    }

    // Scenes.
    Scene& ActiveScene();
    // The scene that roots kept across loads move to.
    Scene& KeptScene() { return *kept_; }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene* FindScene(std::string_view name) const;
    // An empty, loaded scene that becomes active if none is.
    Scene& CreateScene(std::string name);
    // Moves a root to the kept scene so it survives scene loads.
    void KeepAcrossLoads(SceneObject& root);
    // The build's scene list, in order.
    void SetBuildScenes(std::vector<std::string> names) { buildScenes_ = std::move(names); }
    const std::vector<std::string>& BuildScenes() const { return buildScenes_; }
    bool IsInBuild(std::string_view name) const;
    void SetSceneSource(SceneSource source) { source_ = std::move(source); }
    // Loads a scene in single mode: in a later frame every scene but the kept one
    // is destroyed and the new one becomes active. A second request replaces a
    // pending one. The handle reads as none once the load has finished.
    Ref<SceneLoad> LoadSceneAsync(std::string name);
    // Activates a scene built elsewhere at once (tests, tools, the boot scene).
    Scene& AddScene(std::unique_ptr<Scene> scene, bool makeActive);
    Event<Scene&> sceneLoaded;
    Event<Scene&> sceneUnloaded;

    // Runs once, before the first scene's OnFirstFrame calls.
    void SetStartupHook(std::function<void()> hook) { startupHook_ = std::move(hook); }

    // The frame loop.
    void Frame(double realDelta);
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    // Sends OnQuit to everything, then destroys every scene. Idempotent.
    void Quit();
    bool HasQuit() const { return quit_; }
    // The frame loop has run: the game is playing, not being edited by a tool.
    bool IsPlaying() const { return playing_ && !quit_; }
    // Destroys what was asked now, outside the frame (tests, tools, loads).
    void FlushDestroys();

    const FrameCounts& Counts() const { return counts_; }
    size_t ObjectCount() const;
    // A pass counter: each hook walk and routine pass is one.
    uint64_t Pass() const { return pass_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend struct Wait::Awaiter;
    friend struct detail::RoutinePromise;
    friend class Routine;

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<RuntimeSystem> system;
    };
    struct ListEntry {
        Component* component;
        int priority;
        uint64_t sequence;
    };
    struct HookList {
        std::vector<ListEntry> entries;
        std::vector<ListEntry> incoming;  // joined during a walk
        size_t holes = 0;
        bool walking = false;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double at;  // game time
    };

    static constexpr int kListCount = 7;
    static int ListIndex(uint32_t hookBit);

    // Life cycle.
    void OnActivated(std::vector<SceneObject*>& objects);
    void OnDeactivated(std::vector<SceneObject*>& objects);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void Join(Component& c, int list);
    void Leave(Component& c, int list);
    template <class F>
    void Walk(int list, F&& call);
    void Compact(HookList& list, int index);
    void RequestDestroy(Object& target, float delay);
    void RunDestroyBatch();
    void DestroyTree(std::unique_ptr<SceneObject> root);
    void RunFirstFrames();

    // Routines.
    RoutineHandle Start(Component& owner, Routine routine);
    void Resume(RoutineState& state);
    void KillRoutines(Component& owner);
    void KillRoutines(SceneObject& object);
    void Kill(RoutineState& state);
    void RunRoutines(bool endOfFrame);
    void ReleaseRoutine(RoutineState& state);

    // Scenes.
    void FinishLoad();
    void UnloadScene(Scene& scene);

    static inline Runtime* current_ = nullptr;

    std::vector<SystemEntry> systems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    std::vector<std::string> buildScenes_;
    SceneSource source_;
    Ref<SceneLoad> pendingLoad_;
    std::unique_ptr<SceneLoad> loadRecord_;
    std::unique_ptr<SceneLoad> retiredLoad_;
    uint64_t loadRequestFrame_ = 0;

    HookList lists_[kListCount];
    std::vector<Ref<Component>> firstFrames_;
    std::vector<PendingDestroy> destroys_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    uint64_t routineSequence_ = 0;
    uint64_t componentSequence_ = 0;
    uint64_t pass_ = 1;
    double physicsClock_ = 0;
    std::function<void()> startupHook_;
    bool startupRan_ = false;
    bool paused_ = false;
    bool quit_ = false;
    bool playing_ = false;
    bool destroying_ = false;
    FrameCounts counts_;
};

}  // namespace clackrun
