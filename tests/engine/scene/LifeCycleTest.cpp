/*
 * Pins down the order and timing of component hooks through creation, activation, frames,
 * destruction and quitting. Probe components write "<object>.<Hook>" into one shared journal, and
 * Take returns and empties it, so comparing the whole list also proves that no other hook was
 * recorded. A Take whose result is ignored discards the hooks of the set-up. Destruction is
 * deferred to the end of the frame or an explicit flush, which is why many tests check state both
 * before and after a Step.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace clackrun::testing {
namespace {

using Hooks = std::vector<std::string>;

// A scene of a root "A" with an active child "B" and an inactive child "C".
std::unique_ptr<Scene> MakeScene() {
    // Everything is built detached, so no hook runs until the scene is added to a runtime.
    auto scene = std::make_unique<Scene>("Test");
    auto a = SceneObject::CreateDetached("A");
    a->AddComponent<Probe>();
    auto b = SceneObject::CreateDetached("B");
    b->AddComponent<Probe>();
    auto c = SceneObject::CreateDetached("C");
    c->AddComponent<Probe>();
    // C already has its Probe here, yet the first test sees no C.Create: a component on an object
    // that has never been active isn't created.
    c->SetActive(false);
    // Adopt takes ownership, so b is empty afterwards. The order of adoption is the order in which
    // B and C later get their hooks.
    a->GetTransform().Adopt(std::move(b));
    a->GetTransform().Adopt(std::move(c));
    scene->AddRoot(std::move(a));
    return scene;
}

// Each pass covers the whole tree before the next begins: B.Create precedes A.Enable, and
// B.FirstFrame precedes A.Frame. C is inactive and appears in neither list.
TEST_F(SceneTest, SceneRunsEveryCreateThenEveryEnableThenFirstFrames) {
    runtime->AddScene(MakeScene(), true);
    EXPECT_EQ(Take(), (Hooks{"A.Create", "B.Create", "A.Enable", "B.Enable"}));
    Step();
    EXPECT_EQ(Take(), (Hooks{"A.FirstFrame", "B.FirstFrame", "A.Frame", "B.Frame"}));
}

TEST_F(SceneTest, ActivationHooksRunInsideTheCall) {
    runtime->AddScene(MakeScene(), true);
    Step();
    Take();
    SceneObject* c = SceneObject::Find("A/C");
    ASSERT_NE(c, nullptr);
    c->SetActive(true);  // first activation creates it
    EXPECT_EQ(Take(), (Hooks{"C.Create", "C.Enable"}));
    // Only A is switched off, but its active children are disabled with it. Their own flags stay
    // set, so switching A on again enables them too.
    SceneObject::Find("A")->SetActive(false);
    EXPECT_EQ(Take(), (Hooks{"A.Disable", "B.Disable", "C.Disable"}));
    SceneObject& a = *runtime->ActiveScene().Roots()[0];
    a.SetActive(true);
    EXPECT_EQ(Take(), (Hooks{"A.Enable", "B.Enable", "C.Enable"}));
    Step();
    // A and B had their FirstFrame in the earlier Step and don't get another. C's was still owed,
    // and survived being disabled and enabled in between.
    EXPECT_EQ(Take(), (Hooks{"C.FirstFrame", "A.Frame", "B.Frame", "C.Frame"}));
}

TEST_F(SceneTest, ComponentMayDeactivateItsObjectInsideOnEnable) {
    auto& o = SceneObject::Create("Self");
    auto& p = o.AddComponent<Probe>();
    Take();
    // Inactive while Shy is added, so Shy's OnEnable runs during the SetActive(true) below, after
    // Probe has been enabled. Probe must then get a matching Disable.
    o.SetActive(false);
    Take();
    struct Shy : Component {
        void OnEnable() override { Owner().SetActive(false); }
    };
    o.AddComponent<Shy>();
    o.SetActive(true);
    EXPECT_FALSE(o.ActiveInHierarchy());
    EXPECT_EQ(Take(), (Hooks{"Self.Enable", "Self.Disable"}));
    EXPECT_FALSE(p.IsActiveAndEnabled());
}

TEST_F(SceneTest, DestroyDuringFrameListWaitsForFrameEnd) {
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B");
    auto& pa = a.AddComponent<Probe>();
    b.AddComponent<Probe>();
    Ref<SceneObject> refB(b);
    // Runs inside A.Frame, in the middle of the frame walk, which is why Made.Create and
    // Made.Enable land between A.Frame and B.Frame.
    pa.onFrame = [&](Probe&) {
        SceneObject::Destroy(b);
        SceneObject::Destroy(b);  // twice is harmless
        SceneObject::Create("Made").AddComponent<Probe>();
    };
    Step();
    // B still runs this frame; the object made during the walk starts next frame.
    EXPECT_EQ(Take(), (Hooks{"A.Create", "A.Enable", "B.Create", "B.Enable", "A.FirstFrame", "B.FirstFrame", "A.Frame",
                             "Made.Create", "Made.Enable", "B.Frame", "B.Disable", "B.Destroy"}));
    EXPECT_FALSE(refB);
    // The callback holds b by reference, and b is gone by now; left in place, it would destroy it
    // again and make another object.
    pa.onFrame = nullptr;
    Step();
    EXPECT_EQ(Take(), (Hooks{"Made.FirstFrame", "A.Frame", "Made.Frame"}));
}

TEST_F(SceneTest, MemoryStaysValidUntilEveryOnDestroyOfTheBatch) {
    struct Watcher : Component {
        Ref<Component> peer;
        bool peerAlive = false;
        // Reads through the peer during destruction. For a's watcher the peer belongs to B, so
        // this comes out true only if the handle and the object are still usable.
        void OnDestroy() override { peerAlive = peer && peer->Owner().Name() == "B"; }
    };
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B");
    auto& wa = a.AddComponent<Watcher>();
    auto& wb = b.AddComponent<Watcher>();
    wa.peer = Ref<Component>(wb);
    wb.peer = Ref<Component>(wa);
    bool seen = false;
    struct Reader : Component {
        // A plain pointer, so the read really touches a's memory instead of a handle's check.
        Watcher* watcher = nullptr;
        bool* seen = nullptr;
        void OnDestroy() override { *seen = watcher->peerAlive; }
    };
    auto& reader = b.AddComponent<Reader>();
    reader.watcher = &wa;  // a's memory must still be valid during b's OnDestroy
    reader.seen = &seen;
    Ref<Component> handle(wa);
    // The order matters: a's OnDestroy must set peerAlive before b's Reader looks at it, or seen
    // would stay false.
    SceneObject::Destroy(a);
    SceneObject::Destroy(b);
    runtime->FlushDestroys();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(handle);
}

TEST_F(SceneTest, DestroyFromAnEventHandler) {
    Event<> event;
    auto& a = SceneObject::Create("A");
    auto& p = a.AddComponent<Probe>();
    // Handlers are tied to p as their owner. Destroy only marks the object here, so the second
    // handler still runs in this raise.
    event.Add(p, [&] { SceneObject::Destroy(a); });
    event.Add(p, [&] { p.count++; });
    event.Raise();
    EXPECT_EQ(p.count, 1);  // the rest of the raise still reaches it
    Step();
    event.Raise();  // the owner is gone: its handlers are skipped and dropped
    EXPECT_TRUE(event.Empty());
}

TEST_F(SceneTest, QuitComesBeforeAnyOnDestroy) {
    SceneObject::Create("A").AddComponent<Probe>();
    SceneObject::Create("B").AddComponent<Probe>();
    Take();
    runtime->Quit();
    // Three full passes, one after another: both objects quit, then both are disabled, and only
    // then is A destroyed.
    EXPECT_EQ(Take(), (Hooks{"A.Quit", "B.Quit", "A.Disable", "B.Disable", "A.Destroy", "B.Destroy"}));
}

TEST_F(SceneTest, RestingComponentsJoinNoFrameList) {
    for (int i = 0; i < 1000; ++i) SceneObject::Create("Key").AddComponent<Resting>();
    SceneObject::Create("Live").AddComponent<Probe>();
    Step(2);
    // Of 1001 components only the Probe overrides OnFrame, so the count is 1.
    EXPECT_EQ(runtime->Counts().frameHooks, 1u);
}

TEST_F(SceneTest, ErrorInAHookEndsOnlyThatCall) {
    LogCapture log;
    struct Thrower : Component {
        void OnFrame() override { throw std::runtime_error("bad frame"); }
    };
    SceneObject::Create("T").AddComponent<Thrower>();
    // Made after the thrower, so that P.Frame shows the walk going on past the error.
    SceneObject::Create("P").AddComponent<Probe>();
    Step();
    EXPECT_TRUE(log.Contains("bad frame", LogLevel::Error));
    auto hooks = Take();
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "P.Frame"), hooks.end());
}

TEST_F(SceneTest, PriorityOrdersHooksWithinAPass) {
    struct Early : Component {
        // The lower number goes first. Early is added to the object after Probe, so without the
        // priority Late.Create would lead.
        static void Describe(Type<Early>& type) { type.Base<Component>().Priority(-10); }
        void OnCreate() override { Journal().push_back("Early.Create"); }
    };
    TypeRegistry::Global().Add<Early>("PriorityEarly");
    auto scene = std::make_unique<Scene>("P");
    auto o = SceneObject::CreateDetached("Late");
    o->AddComponent<Probe>();
    o->AddComponent<Early>();
    scene->AddRoot(std::move(o));
    runtime->AddScene(std::move(scene), true);
    EXPECT_EQ(Take(), (Hooks{"Early.Create", "Late.Create", "Late.Enable"}));
}

TEST_F(SceneTest, StaleHandlesReadAsNoneAndThrowOnUse) {
    auto& a = SceneObject::Create("A");
    Ref<Probe> probe(a.AddComponent<Probe>());
    Ref<Transform> transform(a.GetTransform());
    // Destroy only schedules: both handles turn to none when Step ends the frame, and from then on
    // a member access throws instead of touching freed memory.
    SceneObject::Destroy(a);
    EXPECT_TRUE(probe);  // until the frame's end
    Step();
    EXPECT_FALSE(probe);
    EXPECT_FALSE(transform);
    EXPECT_THROW(probe->count++, NullReferenceError);
}

TEST_F(SceneTest, CopiedTreeRemapsInnerReferencesAndKeepsOuterOnes) {
    auto& outside = SceneObject::Create("Outside");
    auto& outsideProbe = outside.AddComponent<Probe>();
    auto original = SceneObject::CreateDetached("Template");
    auto child = SceneObject::CreateDetached("Child");
    auto& childProbe = child->AddComponent<Probe>();
    // Points outside the tree, so the copy must keep this very target, while the root's reference
    // to childProbe must move to the copied child.
    childProbe.other = Ref<Component>(outsideProbe);
    childProbe.count = 7;
    auto& rootProbe = original->AddComponent<Probe>();
    rootProbe.other = Ref<Component>(childProbe);
    original->GetTransform().Adopt(std::move(child));
    original->MarkTemplate();
    Take();

    // The copy keeps its source's names, so the "Template" hooks checked below come from the copy.
    SceneObject& copy = SceneObject::Instantiate(*original);
    auto* copyRoot = copy.GetComponent<Probe>();
    auto* copyChild = copy.GetTransform().Find("Child")->Owner().GetComponent<Probe>();
    EXPECT_EQ(copyRoot->other.Get(), copyChild);
    EXPECT_EQ(copyChild->other.Get(), &outsideProbe);
    EXPECT_EQ(copyChild->count, 7);
    // Complete before any hook ran, and the template stayed inert.
    EXPECT_EQ(Take(), (Hooks{"Template.Create", "Child.Create", "Template.Enable", "Child.Enable"}));
    EXPECT_FALSE(original->ActiveInHierarchy());
}

}  // namespace
}  // namespace clackrun::testing
