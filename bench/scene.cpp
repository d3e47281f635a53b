// Frame cost against the number of resting objects, and template copying.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneTypes.h"

namespace clackrun {
namespace {

// A keycap-like component: fields, no frame hooks.
class RestingKey : public Component {
public:
    // Declares both a plain number and a reference, so the type has one of each kind of field;
    // CopyTemplates points the reference at a child within the template.
    static void Describe(Type<RestingKey>& type) {
        type.Base<Component>().Field("height", &RestingKey::height).Field("body", &RestingKey::body);
    }
    float height = 0.2f;
    Ref<Transform> body;
};

class Spinner : public Component {
public:
    void OnFrame() override { GetTransform().Rotate({0, 1, 0}); }
};

// Both benchmarks call this, and the library may run each function more than once, so the flag
// keeps the types from being added to the global registry again.
void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    Log::SetStderr(false);
    RegisterSceneTypes(TypeRegistry::Global());
    TypeRegistry::Global().Add<RestingKey>("RestingKey");
}

// One frame of a world with state.range(0) resting objects and 100 live ones.
void FrameWithRestingObjects(benchmark::State& state) {
    Register();
    Runtime runtime;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto& key = SceneObject::Create("Key");
        key.SetStatic(true);
        key.AddComponent<RestingKey>();
    }
    // The number of live objects is fixed, so a difference between the two sizes comes from the
    // resting ones.
    for (int i = 0; i < 100; ++i) SceneObject::Create("Live").AddComponent<Spinner>();
    // One frame outside the timed loop takes the work that only a first frame has to do.
    runtime.Frame(1.0 / 60);
    for (auto _ : state) runtime.Frame(1.0 / 60);
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(FrameWithRestingObjects)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Copies of a four-object template (a root with three children, a component each).
void CopyTemplates(benchmark::State& state) {
    Register();
    Runtime runtime;
    auto original = SceneObject::CreateDetached("Key");
    auto& rootKey = original->AddComponent<RestingKey>();
    for (const char* name : {"Body", "Letter", "Trigger"}) {
        auto child = SceneObject::CreateDetached(name);
        child->AddComponent<RestingKey>().height = 1;
        // Adopt takes ownership and leaves child empty, so the component is added and its height
        // set beforehand.
        original->GetTransform().Adopt(std::move(child));
    }
    // Body can be found only once it has been adopted, and the reference is set before the object
    // is marked as a template.
    rootKey.body = Ref<Transform>(*original->GetTransform().Find("Body"));
    original->MarkTemplate();
    Transform& parent = SceneObject::Create("Floor").GetTransform();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) SceneObject::Instantiate(*original, &parent);
        // Clearing up is not timed. The flush finishes the destruction before the clock restarts,
        // so each iteration copies into an empty parent.
        state.PauseTiming();
        for (auto& child : parent.Children()) SceneObject::Destroy(*child);
        runtime.FlushDestroys();
        state.ResumeTiming();
    }
    // Copies in one iteration, not over all five; at four objects each that is 40000 objects.
    state.counters["copies"] = 10000;
}
BENCHMARK(CopyTemplates)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace clackrun

BENCHMARK_MAIN();
