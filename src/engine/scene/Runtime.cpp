/*
 * Drives the game one frame at a time: creates, enables, steps and destroys components, resumes
 * routines and swaps scenes. Frame fixes the order of all passes. Components enter the per-hook
 * lists through EnableComponent and Join and go out through DisableComponent and Leave, while Walk
 * visits a list. Destruction is asked for with RequestDestroy and carried out by RunDestroyBatch,
 * so a hook can ask for it in the middle of a walk. Walks, first-frame rounds and routine runs
 * each advance pass_, which tells an end-of-frame wait begun earlier from one begun in the current
 * pass.
 */
#include "Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"

namespace clackrun {
namespace {

bool inFrame = false;

// Marks the frame as running for its scope, also when a hook throws out of it.
struct FrameScope {
    FrameScope() { inFrame = true; }
    ~FrameScope() { inFrame = false; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
};

// Hooks run through here: an error ends only that call.
template <class F>
void Guarded(const Component& c, const char* hook, F&& call) {
    // Nothing thrown by a hook gets past this point, so the walk goes on to the next component and
    // the bookkeeping after it still runs.
    try {
        call();
    } catch (...) {
        std::string where =
            fmt::format("{}.{} on '{}'", c.GetType() ? c.GetType()->name : "Component", hook, c.Owner().Name());
        ReportHandlerError(where.c_str());
    }
}

// Lower priority numbers run first.
bool ComesBefore(const Component* a, const Component* b) {
    if (a->Priority() != b->Priority()) return a->Priority() < b->Priority();
    return false;  // stable sort keeps authored order
}

// The position of a bit here is its list index, so the constants below must follow this order.
// Index 3, the first-frame hook, has no constant: it is served from the firstFrames_ queue and not
// by a walk.
constexpr uint32_t kListBits[] = {kHookPhysicsStep, kHookFrame, kHookLateFrame, kHookFirstFrame,
                                  kHookPause,       kHookFocus, kHookQuit};
constexpr int kPhysicsList = 0;
constexpr int kFrameList = 1;
constexpr int kLateList = 2;
constexpr int kPauseList = 4;
constexpr int kFocusList = 5;
constexpr int kQuitList = 6;
constexpr int kMaxPhysicsSteps = 8;

}  // namespace

Runtime::Runtime() {
    if (current_) throw std::logic_error("only one runtime may exist at a time");
    current_ = this;
    Time::Reset();
    kept_ = std::make_unique<Scene>("Kept");
    kept_->loaded_ = true;
}

// Quit comes first, while the systems are still there to hear OnQuit and the hooks of dying
// objects can still reach them. Current() works until the last line, so destructors run from here
// may call it.
Runtime::~Runtime() {
    Quit();
    // Systems go in reverse order of their making.
    while (!systems_.empty()) systems_.pop_back();
    // Routines that were killed have an empty top already, so no coroutine frame is destroyed
    // twice.
    for (auto& r : routines_) {
        if (r && r->top) r->top.destroy();
    }
    routines_.clear();
    current_ = nullptr;
}

Runtime& Runtime::Current() {
    if (!current_) throw std::logic_error("no runtime");
    return *current_;
}

// Expects a single bit: a combination of hook bits matches no entry and gives -1.
int Runtime::ListIndex(uint32_t hookBit) {
    for (int i = 0; i < kListCount; ++i) {
        if (kListBits[i] == hookBit) return i;
    }
    return -1;
}

// Never without a result: with no active scene it takes the oldest loaded one, and with none
// loaded it makes an empty one, which CreateScene then sets as active.
Scene& Runtime::ActiveScene() {
    if (!active_) {
        if (!scenes_.empty()) {
            active_ = scenes_.front().get();
        } else {
            CreateScene("Untitled");
        }
    }
    return *active_;
}

// The first match in load order wins. The kept scene is not in scenes_, so it is not found here.
Scene* Runtime::FindScene(std::string_view name) const {
    for (auto& s : scenes_) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

Scene& Runtime::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>(std::move(name));
    scene->loaded_ = true;
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    if (!active_) active_ = &ref;
    return ref;
}

void Runtime::KeepAcrossLoads(SceneObject& root) {
    if (root.Parent()) {
        Log::Warning("[Runtime] Only a root can be kept across loads: '{}'", root.Path());
        return;
    }
    Scene* from = root.GetScene();
    if (!from || from == kept_.get()) return;
    // The kept scene stands outside scenes_, so the unloading in FinishLoad passes its objects by.
    // The root goes behind those kept earlier, without being disabled or enabled here.
    kept_->InsertRoot(from->DetachRoot(root), kept_->roots_.size());
}

bool Runtime::IsInBuild(std::string_view name) const {
    return std::find(buildScenes_.begin(), buildScenes_.end(), name) != buildScenes_.end();
}

Scene& Runtime::AddScene(std::unique_ptr<Scene> scene, bool makeActive) {
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    if (makeActive || !active_) active_ = &ref;
    // The whole scene is created, then enabled, in authored order.
    std::vector<SceneObject*> activated;
    for (auto& root : ref.roots_) {
        // Works out the real active flag from the authored ones, parents first. If A is active,
        // its child B is not and B has a child C, only A is collected: the walk stops at B, and C
        // stays inactive whatever its own flag says.
        auto walk = [&](auto& self, SceneObject& o, bool parentActive) -> void {
            bool now = parentActive && o.activeSelf_;
            o.activeInHierarchy_ = now;
            if (!now) return;
            activated.push_back(&o);
            for (auto& child : o.Children()) self(self, *child, true);
        };
        walk(walk, *root, true);
    }
    ref.loaded_ = true;
    OnActivated(activated);
    sceneLoaded.Raise(ref);
    return ref;
}

Ref<SceneLoad> Runtime::LoadSceneAsync(std::string name) {
    // Only one load is pending at a time. The replaced one is finished as failed before its record
    // is freed, so whoever listens to it gets an answer.
    if (loadRecord_ && !loadRecord_->isDone) {
        loadRecord_->isDone = true;
        loadRecord_->error = "replaced by a later load";
        loadRecord_->completed.Raise(*loadRecord_);
    }
    loadRecord_ = std::make_unique<SceneLoad>();
    loadRecord_->sceneName = std::move(name);
    pendingLoad_ = Ref<SceneLoad>(loadRecord_.get());
    loadRequestFrame_ = Time::Frame();
    return pendingLoad_;
}

void Runtime::FinishLoad() {
    // A load asked for in frame 10 is done near the end of frame 11 at the earliest, so the frame
    // that asks runs to its end in the old scenes.
    if (!loadRecord_ || loadRecord_->isDone || Time::Frame() <= loadRequestFrame_) return;
    SceneLoad& load = *loadRecord_;
    std::string error;
    std::unique_ptr<Scene> scene;
    if (!source_) {
        error = "no scene source";
    } else {
        try {
            scene = source_(load.sceneName, error);
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    // The old scenes go only once the new one has been built, so a failed load leaves the game
    // where it was.
    if (scene) {
        // Single mode: every scene but the kept one goes.
        std::vector<Scene*> old;
        // Works on a copy of the pointers, because UnloadScene erases from scenes_.
        for (auto& s : scenes_) old.push_back(s.get());
        for (Scene* s : old) UnloadScene(*s);
        active_ = nullptr;
        scene->buildIndex_ = -1;
        for (size_t i = 0; i < buildScenes_.size(); ++i) {
            if (buildScenes_[i] == load.sceneName) scene->buildIndex_ = static_cast<int>(i);
        }
        AddScene(std::move(scene), true);
        load.succeeded = true;
    } else {
        load.error = error.empty() ? "scene could not be loaded" : error;
        Log::Error("[Runtime] Scene '{}' failed to load: {}", load.sceneName, load.error);
    }
    load.progress = 1;
    load.isDone = true;
    load.completed.Raise(load);
    // The record lives until the next load; the handle reads as none from now.
    retiredLoad_ = std::move(loadRecord_);
    retiredLoad_->ReleaseLifeline();
    pendingLoad_.Reset();
}

// Objects are destroyed first, then listeners are told while the Scene itself still exists, and
// only then is it freed. The reference is dead when this returns.
void Runtime::UnloadScene(Scene& scene) {
    for (auto& root : scene.roots_) RequestDestroy(*root, 0);
    RunDestroyBatch();
    scene.loaded_ = false;
    sceneUnloaded.Raise(scene);
    if (active_ == &scene) active_ = nullptr;
    std::erase_if(scenes_, [&](auto& s) { return s.get() == &scene; });
}

// Every new component gets OnCreate before any gets OnEnable, so OnEnable can count on its
// neighbours in the same batch having been created. Both lists are gathered and sorted before the
// first hook runs. A component that is switched off still gets OnCreate, but not OnEnable.
void Runtime::OnActivated(std::vector<SceneObject*>& objects) {
    std::vector<Component*> fresh;
    std::vector<Component*> enabling;
    for (SceneObject* o : objects) {
        for (size_t i = 1; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->created_) fresh.push_back(c);
            if (c->enabled_ && !c->live_) enabling.push_back(c);
        }
    }
    std::stable_sort(fresh.begin(), fresh.end(), ComesBefore);
    std::stable_sort(enabling.begin(), enabling.end(), ComesBefore);
    // Memory stays valid through this call: destruction waits for the frame's end.
    for (Component* c : fresh) {
        // Checked again because an earlier OnCreate may have activated or deactivated objects in
        // this batch.
        if (c->created_ || !c->owner_->activeInHierarchy_) continue;
        c->created_ = true;
        Guarded(*c, "OnCreate", [c] { c->OnCreate(); });
    }
    for (Component* c : enabling) EnableComponent(*c);
}

// All components are disabled before any routine is killed. The second loop looks at the flag
// again, since an OnDisable hook may have made the object active once more; its routines then live
// on.
void Runtime::OnDeactivated(std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        for (size_t i = 1; i < o->components_.size(); ++i) DisableComponent(*o->components_[i]);
    }
    for (SceneObject* o : objects) {
        if (!o->activeInHierarchy_) KillRoutines(*o);
    }
}

// Does nothing unless every condition for running holds, so callers may call it freely. The
// component is live and in its lists before OnEnable runs, which lets that hook disable it again
// cleanly.
void Runtime::EnableComponent(Component& c) {
    if (!c.created_ || !c.enabled_ || c.live_ || c.destroying_ || !c.owner_->activeInHierarchy_) return;
    c.live_ = true;
    for (int i = 0; i < kListCount; ++i) {
        if (kListBits[i] == kHookFirstFrame) continue;
        if (c.hooks_ & kListBits[i]) Join(c, i);
    }
    // OnFirstFrame comes once in a lifetime. A component without that hook counts as started at
    // once; otherwise Frame withholds its frame and late-frame hooks until RunFirstFrames has
    // reached it.
    if (!c.started_) {
        if (c.hooks_ & kHookFirstFrame) {
            firstFrames_.emplace_back(&c);
        } else {
            c.started_ = true;
        }
    }
    Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
}

void Runtime::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    for (int i = 0; i < kListCount; ++i) {
        // -1 means not in the list. -2, waiting to join, must be undone as well.
        if (c.slots_[i] != -1) Leave(c, i);
    }
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

// Keeps a list sorted by priority, with later arrivals behind equals. With priorities 0, 0, 5, a
// new 0 goes to index 2 and the 5 moves to 3. During a walk the entry is parked in incoming with
// slot -2, because an insertion would shift the entries being visited.
void Runtime::Join(Component& c, int list) {
    HookList& l = lists_[list];
    ListEntry entry{&c, c.priority_, c.sequence_};
    if (l.walking) {
        c.slots_[list] = -2;
        l.incoming.push_back(entry);
        return;
    }
    auto& e = l.entries;
    // The usual case: nothing has to move, so no slots need renumbering. Holes keep their
    // priority, so the list stays sorted for this test and for the search below.
    if (e.empty() || e.back().priority <= entry.priority) {
        c.slots_[list] = static_cast<int32_t>(e.size());
        e.push_back(entry);
        return;
    }
    auto at = std::upper_bound(e.begin(), e.end(), entry,
                               [](const ListEntry& a, const ListEntry& b) { return a.priority < b.priority; });
    size_t index = static_cast<size_t>(at - e.begin());
    e.insert(at, entry);
    for (size_t i = index; i < e.size(); ++i) {
        if (e[i].component) e[i].component->slots_[list] = static_cast<int32_t>(i);
    }
}

// Leaves a hole instead of erasing, so the other slots and the index of a running walk stay right.
// Outside a walk the holes are squeezed out once there are more than 64 and they fill over half
// the list: 65 holes in 120 entries are, 65 in 200 are not.
void Runtime::Leave(Component& c, int list) {
    HookList& l = lists_[list];
    int32_t slot = c.slots_[list];
    c.slots_[list] = -1;
    if (slot >= 0) {
        l.entries[static_cast<size_t>(slot)].component = nullptr;
        ++l.holes;
        if (!l.walking && l.holes > 64 && l.holes * 2 > l.entries.size()) Compact(l, list);
    } else if (slot == -2) {
        std::erase_if(l.incoming, [&](const ListEntry& e) { return e.component == &c; });
    }
}

// Moves live entries down in order and renumbers their slots. Must not run during a walk, which
// counts by index.
void Runtime::Compact(HookList& l, int list) {
    auto& e = l.entries;
    size_t out = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        if (!e[i].component) continue;
        e[i].component->slots_[list] = static_cast<int32_t>(out);
        e[out++] = e[i];
    }
    e.resize(out);
    l.holes = 0;
}

// Visits the components that were in the list at the start. One that leaves on the way becomes a
// hole and is skipped; one that joins waits in incoming until the end and first runs in the next
// walk of this list.
template <class F>
void Runtime::Walk(int list, F&& call) {
    HookList& l = lists_[list];
    if (l.walking) return;  // a hook cannot start the same pass again
    l.walking = true;
    ++pass_;
    size_t count = l.entries.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = l.entries[i].component;
        if (!c) continue;
        call(*c);
    }
    l.walking = false;
    if (l.holes) Compact(l, list);
    std::vector<ListEntry> incoming;
    incoming.swap(l.incoming);
    for (ListEntry& entry : incoming) {
        // Join sets the slot again, now that the list is no longer being walked.
        entry.component->slots_[list] = -1;
        Join(*entry.component, list);
    }
}

void Runtime::RunFirstFrames() {
    if (!startupRan_ && startupHook_) {
        // Set before the call, so a hook that throws is not tried again next frame.
        startupRan_ = true;
        try {
            startupHook_();
        } catch (...) {
            ReportHandlerError("start-up hook");
        }
    }
    // Objects made inside OnFirstFrame get theirs in the same pass.
    for (int round = 0; round < 64 && !firstFrames_.empty(); ++round) {
        std::vector<Ref<Component>> queue;
        queue.swap(firstFrames_);
        ++pass_;
        for (Ref<Component>& ref : queue) {
            Component* c = ref.Get();
            // One disabled and enabled again before this pass stands in the queue twice, and
            // started_ stops the second call. One that is disabled now keeps started_ false and is
            // queued again when it is enabled.
            if (!c || c->started_ || !c->live_) continue;
            c->started_ = true;
            Guarded(*c, "OnFirstFrame", [c] { c->OnFirstFrame(); });
        }
    }
}

// Only queues the target. With a delay, 2 at game time 10 is stored as 12 and the target is not
// marked yet, so it can still be destroyed sooner by another request. Without one it is marked at
// once, which makes repeated requests harmless, and is stored as -1, due in the next batch.
void Runtime::RequestDestroy(Object& target, float delay) {
    if (delay > 0) {
        destroys_.push_back({Ref<Object>(&target), Time::GameTime() + delay});
        return;
    }
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        if (object->destroying_) return;
        object->destroying_ = true;
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        if (component->destroying_) return;
        if (component == component->owner_->transform_) {
            Log::Error("[Runtime] A transform is destroyed only with its object ('{}')", component->owner_->Name());
            return;
        }
        component->destroying_ = true;
    } else {
        Log::Error("[Runtime] Only objects and components are destroyed this way");
        return;
    }
    destroys_.push_back({Ref<Object>(&target), -1});
}

void Runtime::FlushDestroys() {
    RunDestroyBatch();
}

void Runtime::RunDestroyBatch() {
    // A call from inside a hook of the running batch returns here. What that hook queued is taken
    // by the next round of the outer call.
    if (destroying_) return;
    destroying_ = true;
    // Hooks run below may ask for more destruction, so rounds go on until nothing is due, up to
    // 64.
    for (int round = 0; round < 64; ++round) {
        double now = Time::GameTime();
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
        std::vector<PendingDestroy> later;
        std::vector<PendingDestroy> due;
        due.swap(destroys_);
        for (PendingDestroy& d : due) {
            Object* target = d.target.Get();
            if (!target) continue;
            if (d.at >= 0 && d.at > now) {
                later.push_back(std::move(d));
                continue;
            }
            if (d.at >= 0) {
                // A timed request has come due: mark it now.
                d.at = -1;
                if (auto* o = dynamic_cast<SceneObject*>(target)) {
                    // Already marked means that another request has it in hand, so this one is
                    // dropped.
                    if (o->destroying_) continue;
                    o->destroying_ = true;
                } else if (auto* c = dynamic_cast<Component*>(target)) {
                    if (c->destroying_ || c == c->owner_->transform_) continue;
                    c->destroying_ = true;
                }
            }
            if (auto* o = dynamic_cast<SceneObject*>(target)) {
                objects.push_back(o);
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                components.push_back(c);
            }
        }
        destroys_.insert(destroys_.end(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
        if (objects.empty() && components.empty()) break;

        // Only the top of each destroyed subtree is detached; the rest goes with it.
        std::vector<SceneObject*> tops;
        for (SceneObject* o : objects) {
            bool underAnother = false;
            // If A and its grandchild B are both in the batch, only A becomes a top, since freeing
            // A frees B.
            for (SceneObject* p = o->Parent(); p; p = p->Parent()) {
                if (p->destroying_ && std::find(objects.begin(), objects.end(), p) != objects.end()) {
                    underAnother = true;
                    break;
                }
            }
            if (!underAnother) tops.push_back(o);
        }
        std::vector<SceneObject*> all;
        for (SceneObject* top : tops) top->ForEachInTree([&](SceneObject& o) { all.push_back(&o); });
        // Components of objects in the batch go with their objects.
        std::erase_if(components, [](Component* c) { return c->owner_->destroying_; });

        // Disable: everything leaves the world before any OnDestroy.
        std::vector<SceneObject*> deactivated;
        for (SceneObject* o : all) {
            o->destroying_ = true;
            if (o->activeInHierarchy_) {
                // Cleared before the hooks run, so EnableComponent refuses anything in the batch
                // that an OnDisable hook tries to enable.
                o->activeInHierarchy_ = false;
                deactivated.push_back(o);
            }
        }
        OnDeactivated(deactivated);
        // Needed besides OnDeactivated, which was given only the objects that were active until
        // now.
        for (SceneObject* o : all) KillRoutines(*o);
        for (Component* c : components) {
            DisableComponent(*c);
            KillRoutines(*c);
        }
        // OnDestroy, for what was created.
        for (SceneObject* o : all) {
            for (size_t i = 1; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                // A component whose object was never active got no OnCreate, and so gets no
                // OnDestroy.
                if (c->created_) Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
            }
        }
        for (Component* c : components) {
            if (c->created_) Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
        // Every Ref reads as none from here, then memory goes.
        for (SceneObject* o : all) {
            for (auto& c : o->components_) c->ReleaseLifeline();
            o->ReleaseLifeline();
        }
        for (Component* c : components) c->ReleaseLifeline();
        for (Component* c : components) {
            SceneObject& owner = *c->owner_;
            std::erase_if(owner.components_, [c](auto& p) { return p.get() == c; });
        }
        SceneObject::StructureChanged();
        for (SceneObject* top : tops) {
            std::unique_ptr<SceneObject> owned;
            // A top hangs either under a parent outside the batch or directly in its scene.
            // Detaching hands over ownership, and the reset frees the whole subtree.
            if (Transform* parent = top->GetTransform().Parent()) {
                owned = parent->DetachChild(*top);
            } else if (top->scene_) {
                owned = top->scene_->DetachRoot(*top);
            }
            owned.reset();
        }
    }
    destroying_ = false;
}

// Runs the routine at once up to its first wait. If it ends or dies in that step, the handle
// returned is already empty.
RoutineHandle Runtime::Start(Component& owner, Routine routine) {
    if (!routine) return {};
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.owner = &owner;
    s.sequence = ++routineSequence_;
    s.top = routine.Release();
    // The record must be linked, counted and listed before the first step: a wait writes to it
    // through the promise, and KillRoutines finds it by owner.
    s.top.promise().state = &s;
    s.current = s.top;
    ++owner.routines_;
    routines_.push_back(std::move(state));
    RoutineHandle handle(&s);
    Resume(s);
    if (s.finished || s.dead) return {};
    return handle;
}

void Runtime::Resume(RoutineState& state) {
    state.running = true;
    // Cleared before the step, because the step itself records its next wait.
    state.wait = RoutineWait{};
    state.current.resume();
    state.running = false;
    if (state.top.done()) state.finished = true;
    if (state.finished || state.dead) ReleaseRoutine(state);
}

// A routine that is in the middle of a step can't have its frames freed under it, so it is only
// marked and Resume frees it once control comes back.
void Runtime::Kill(RoutineState& state) {
    if (state.finished) return;
    state.dead = true;
    if (!state.running) ReleaseRoutine(state);
}

void Runtime::KillRoutines(Component& owner) {
    if (owner.routines_ == 0) return;
    for (auto& r : routines_) {
        if (r && r->owner == &owner && !r->finished) Kill(*r);
    }
}

void Runtime::KillRoutines(SceneObject& object) {
    for (auto& c : object.components_) KillRoutines(*c);
}

// The record itself stays in routines_, marked finished, until RunRoutines sweeps it out. Indexes
// there stay valid when a routine is killed during the pass.
void Runtime::ReleaseRoutine(RoutineState& state) {
    if (!state.top) return;
    // Frees the whole chain: a nested routine's frame lives in its parent's.
    state.top.destroy();
    state.top = {};
    state.current = {};
    state.finished = true;
    if (state.owner && state.owner->routines_ > 0) --state.owner->routines_;
    state.ReleaseLifeline();
}

// Called twice a frame: with false after the frame hooks for all waits but EndOfFrame, with true
// after drawing for those alone. Records are visited in start order, and ones added during the
// pass lie beyond count, so they wait for a later one.
void Runtime::RunRoutines(bool endOfFrame) {
    ++pass_;
    uint64_t frame = Time::Frame();
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState* s = routines_[i].get();
        if (!s || s->finished || s->dead || s->running) continue;
        const RoutineWait& w = s->wait;
        bool ready = false;
        if (endOfFrame) {
            // The wait must be from an earlier pass. A routine that waits for EndOfFrame in a loop
            // thus runs once per frame, while a wait begun during OnFrame ends in the same frame.
            ready = w.kind == RoutineWait::Kind::EndOfFrame && w.pass < pass_;
        } else if (w.frame < frame) {
            switch (w.kind) {
                case RoutineWait::Kind::NextFrame:
                    ready = true;
                    break;
                case RoutineWait::Kind::GameSeconds:
                    ready = Time::GameTime() >= w.until;
                    break;
                case RoutineWait::Kind::RealSeconds:
                    ready = Time::RealTime() >= w.until;
                    break;
                case RoutineWait::Kind::Until:
                    try {
                        ready = w.done && w.done();
                    } catch (...) {
                        ReportHandlerError("routine wait");
                        // A condition that throws ends its routine, since it would be asked again
                        // every frame.
                        Kill(*s);
                        continue;
                    }
                    break;
                default:
                    break;
            }
        }
        if (ready) Resume(*s);
    }
    std::erase_if(routines_, [](auto& r) { return r->finished; });
}

bool IsInFrame() {
    return inFrame;
}

// Later steps rely on earlier ones: first-frame hooks come before frame hooks, routines see what
// the frame hooks did, and late hooks see both. Destruction comes before loading and drawing, so
// what was destroyed this frame is not drawn, and runs once more for requests made by end-of-frame
// routines.
void Runtime::Frame(double realDelta) {
    if (quit_) return;
    playing_ = true;
    FrameScope scope;
    Time::BeginFrame(realDelta);
    counts_.frameHooks = 0;
    for (auto& s : systems_) s.system->OnFrameBegin();
    RunFirstFrames();

    // Physics runs in fixed steps and carries the remainder over. From an empty clock, a delta
    // worth 2.5 steps runs two and keeps half a step; one worth 9.5 runs eight and drops the other
    // 1.5.
    physicsClock_ += Time::Delta();
    for (int step = 0; physicsClock_ >= Time::kPhysicsStep; ++step) {
        if (step == kMaxPhysicsSteps) {
            physicsClock_ = 0;  // fell too far behind: drop the rest
            break;
        }
        physicsClock_ -= Time::kPhysicsStep;
        Walk(kPhysicsList, [](Component& c) { Guarded(c, "OnPhysicsStep", [&c] { c.OnPhysicsStep(); }); });
        for (auto& s : systems_) s.system->OnPhysicsStep();
    }

    Walk(kFrameList, [this](Component& c) {
        // A component enabled since the first-frame pass waits for its OnFirstFrame.
        if (!c.started_) return;
        ++counts_.frameHooks;
        Guarded(c, "OnFrame", [&c] { c.OnFrame(); });
    });
    RunRoutines(false);
    Walk(kLateList, [](Component& c) {
        if (c.started_) Guarded(c, "OnLateFrame", [&c] { c.OnLateFrame(); });
    });
    for (auto& s : systems_) s.system->OnLateFrame();

    RunDestroyBatch();
    FinishLoad();
    for (auto& s : systems_) s.system->OnFrameEnd();
    for (auto& s : systems_) s.system->OnDraw();
    RunRoutines(true);
    RunDestroyBatch();
    counts_.routines = routines_.size();
}

// Hooks hear only changes: a repeated value is ignored.
void Runtime::NotifyPause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    Walk(kPauseList, [paused](Component& c) { Guarded(c, "OnPause", [&] { c.OnPause(paused); }); });
    for (auto& s : systems_) s.system->OnPause(paused);
}

// Unlike pause, no last value is kept, so repeated notices reach the hooks each time.
void Runtime::NotifyFocus(bool focused) {
    Walk(kFocusList, [focused](Component& c) { Guarded(c, "OnFocus", [&] { c.OnFocus(focused); }); });
    for (auto& s : systems_) s.system->OnFocus(focused);
}

// quit_ is set first, so a second call, such as the destructor's, does nothing and Frame no longer
// runs. Every OnQuit comes before the first object is destroyed, and the kept scene goes last,
// after the scenes that may use its objects.
void Runtime::Quit() {
    if (quit_) return;
    quit_ = true;
    Walk(kQuitList, [](Component& c) { Guarded(c, "OnQuit", [&c] { c.OnQuit(); }); });
    for (auto& s : systems_) s.system->OnQuit();
    std::vector<Scene*> all;
    for (auto& s : scenes_) all.push_back(s.get());
    for (Scene* s : all) UnloadScene(*s);
    for (auto& root : kept_->roots_) RequestDestroy(*root, 0);
    RunDestroyBatch();
    active_ = nullptr;
}

// Counts the kept scene's objects too.
size_t Runtime::ObjectCount() const {
    size_t count = kept_->ObjectCount();
    for (auto& s : scenes_) count += s->ObjectCount();
    return count;
}

}  // namespace clackrun
