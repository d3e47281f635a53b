/*
 * Drives screen animation, a staged curtain transition and a click tutorial through simulated
 * frames, checking when each callback arrives. The GUIAnim tests share one screen whose three
 * animations differ in length, delay and whether they are waited for, so the moment a finish
 * callback comes tells which of them held the play open. Several checks come right after a call
 * with no frame in between; they pin down what happens inside the call itself. Time scale is
 * global here, so a test that stops it also has to end with it back at 1.
 */
#include "library/gui/GUIAnim.h"

#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "library/core/JVEManager.h"
#include "library/gui/GraphicFade.h"
#include "library/gui/GraphicMove.h"
#include "library/gui/GraphicScale.h"
#include "library/gui/TransitionGUI.h"

namespace clackrun::testing {
namespace {

class GUIAnimTest : public GuiTest {
protected:
    // A screen root with a fade (0.5 s), a move (0.2 s delay + 0.5 s) and a scale
    // that does not hold the screen up; GUIAnim collects them as it is created.
    GUIAnim& MakeScreen() {
        SceneObject& root = SceneObject::Create("Screen");
        // The root is off while it is put together, so the activation at the end finds the child
        // panel, the settings and GUIAnim already in place.
        root.SetActive(false);
        group = &root.AddComponent<CanvasGroup>();
        fade = &root.AddComponent<GraphicFade>();
        fade->visibleConfigs.Alpha = 1;
        SceneObject& panel = SceneObject::Create("Panel", &root.GetTransform());
        EnsureRect(panel);
        move = &panel.AddComponent<GraphicMove>();
        move->delayPlay = 0.2f;
        move->hiddenConfigs.AnchorPosition = {0, -300};
        scale = &panel.AddComponent<GraphicScale>();
        // With TimeDo at 3 this is the longest animation of the three. If it were waited for, the
        // finish would come after 3 s and not between 0.6 s and 0.8 s as the first test expects.
        scale->mustWait = false;
        scale->visibleConfigs.Scale = glm::vec3(1);
        scale->visibleConfigs.TimeDo = 3;
        GUIAnim& anim = root.AddComponent<GUIAnim>();
        // Keeps the canvas group from taking input while a play is running; the first test reads
        // interactable as false after the start and true again after the finish.
        anim.animatingInteractable = false;
        root.SetActive(true);
        return anim;
    }
    // Set by MakeScreen and null until then. The scene objects own the components, so these
    // pointers are for looking only.
    CanvasGroup* group = nullptr;
    GraphicFade* fade = nullptr;
    GraphicMove* move = nullptr;
    GraphicScale* scale = nullptr;
};

TEST_F(GUIAnimTest, FinishesWhenTheWaitedAnimationsEndInRealTime) {
    GUIAnim& anim = MakeScreen();
    // The move and the scale sit on the child panel, so a size of 3 shows that the collection
    // reaches below the root.
    ASSERT_EQ(anim.Anims().size(), 3u);
    // Game time stands still for the whole play, so any progress below has to come from real time.
    Time::SetScale(0);
    int finished = 0;
    anim.PlayAnim(GraphicState::Visible, [&] { ++finished; });
    // No frame has run yet: the play blocks input and puts the fade at its hidden end, alpha 0,
    // before it returns.
    EXPECT_FALSE(group->interactable);
    EXPECT_EQ(group->alpha, 0);
    // 0.6 s is past the fade's 0.5 s but short of the move's 0.2 + 0.5 = 0.7 s.
    RunFor(0.6f);
    EXPECT_EQ(finished, 0);  // the move started late
    // Brings the total to 0.8 s, beyond the move's 0.7 s, while the scale still has over 2 s to
    // go.
    RunFor(0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_LT(scale->GetTransform().LocalScale().x, 1);  // still growing: nobody waits for it
    Time::SetScale(1);
}

TEST_F(GUIAnimTest, ANewPlayStopsTheOldOneAndOnlyItsFinishRuns) {
    GUIAnim& anim = MakeScreen();
    std::vector<std::string> calls;
    anim.PlayAnim(GraphicState::Visible, [&] { calls.push_back("shown"); });
    // Leaves the show partway, so both its fade and its delayed move are unfinished when the hide
    // begins.
    RunFor(0.1f);
    anim.PlayAnim(GraphicState::Hidden, [&] { calls.push_back("hidden"); });
    EXPECT_EQ(group->alpha, 1);  // jumps to the visible end first
    // Long enough for the hide and also for what was left of the show, so a surviving "shown"
    // callback would turn up in the list.
    RunFor(1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(GUIAnimTest, SkippedOrEmptyPlaysJumpAndCallBackAtOnce) {
    GUIAnim& anim = MakeScreen();
    anim.skipOpenAnim = true;
    int finished = 0;
    anim.PlayAnim(GraphicState::Visible, [&] { ++finished; });
    // No frame has run since PlayAnim, so the callback came from inside the call.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);  // untouched

    // This object has no graphic animations at all, which leaves nothing to wait for; the counter
    // goes from 1 to 2 within the call.
    GUIAnim& bare = SceneObject::Create("Bare").AddComponent<GUIAnim>();
    bare.PlayAnim(GraphicState::Hidden, [&] { ++finished; });
    EXPECT_EQ(finished, 2);
}

TEST_F(GUIAnimTest, TransitionRunsItsStagesInOrder) {
    SceneObject& root = SceneObject::Create("Transition");
    SceneObject& curtainObject = SceneObject::Create("Curtain", &root.GetTransform());
    EnsureRect(curtainObject);
    TransitionGUI& transition = root.AddComponent<TransitionGUI>();
    transition.curtain = &curtainObject.AddComponent<Image>();
    transition.timeWait = 0;
    // The curtain object starts active; this first frame gives the transition the chance to hide
    // it.
    Step();
    EXPECT_FALSE(curtainObject.ActiveSelf());

    std::vector<std::string> stages;
    // The handlers are chained onto the returned value, after the transition has begun, and the
    // open stage still reaches its handler.
    transition.ShowTransition()
        .OnOpenComplete([&] { stages.push_back("open"); })
        .OnClose([&] { stages.push_back("close"); })
        .OnFinish([&] { stages.push_back("finish"); });
    EXPECT_TRUE(transition.IsShowing());
    // With timeWait at 0 both open and close fall within the first 0.4 s, while finish needs part
    // of the next 0.4 s.
    RunFor(0.4f);
    EXPECT_EQ(stages, (std::vector<std::string>{"open", "close"}));
    RunFor(0.4f);
    EXPECT_EQ(stages, (std::vector<std::string>{"open", "close", "finish"}));
    EXPECT_FALSE(curtainObject.ActiveSelf());
    EXPECT_FALSE(transition.IsShowing());
}

TEST_F(GUIAnimTest, ClickTutorialForAnInactiveButtonFinishesAndUnpausesAtOnce) {
    // Lies at the top of the content folder and not under GUI/. It has to be written before the
    // first ShowClickTutorial, which loads it.
    Write("ClickTutorial",
          R"({"name": "ClickTutorial", "components": [{"type": "RectTransform"}, {"type": "ClickTutorial"}]})");
    SceneObject& canvasObject = SceneObject::Create("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    SceneObject& buttonObject = SceneObject::Create("Play", &canvasObject.GetTransform());
    EnsureRect(buttonObject);
    buttonObject.AddComponent<Image>();
    Button& button = buttonObject.AddComponent<Button>();

    // Nobody can press an inactive button, so a tutorial that waited for it would leave the game
    // paused for good.
    buttonObject.SetActive(false);
    int finished = 0;
    JVEManager::Ins()->ShowClickTutorial(canvas, button, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Time::Scale(), 1);

    buttonObject.SetActive(true);
    JVEManager::Ins()->ShowClickTutorial(canvas, button, [&] { ++finished; });
    EXPECT_EQ(Time::Scale(), 0);
    // The tutorial from the call before is still showing. Had this callback been kept, finished
    // would end above 100 and not at 2.
    JVEManager::Ins()->ShowClickTutorial(canvas, button, [&] { finished += 100; });  // one at a time
    button.Press();
    // The second press finds no tutorial waiting any more; otherwise finished would reach 3.
    button.Press();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
}  // namespace clackrun::testing
