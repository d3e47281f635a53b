/*
 * Checks a label countdown by stepping whole frames and reading the text and the number of finish
 * calls. The fixture puts a Text and a Timer on one object and shows plain seconds. The tests
 * cover replacing, pausing, stopping and destroying a running count, and a separate table checks
 * the text formats without a scene.
 */
#include "library/widgets/Timer.h"

#include <gtest/gtest.h>

#include "../core/LibraryFixture.h"
#include "library/core/JVEManager.h"

namespace clackrun::testing {
namespace {

class TimerTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        SceneObject& object = SceneObject::Create("Timer");
        label = &object.AddComponent<Text>();
        timer = &object.AddComponent<Timer>();
        timer->type = TimerType::second;
    }
    // Turns seconds into frames at 60 per second, rounded to the nearest: 1.05 gives 63 frames and
    // 0.05 gives 3.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    Text* label = nullptr;
    Timer* timer = nullptr;
    int finished = 0;
};

TEST_F(TimerTest, CountsDownToOneThenFinishesAndRunsOnWhileInactive) {
    std::vector<std::string> shown;
    timer->CountDown(3, [&] { ++finished; });
    shown.push_back(label->text);
    timer->Owner().SetActive(false);  // it runs on the library manager
    for (int i = 0; i < 2; ++i) {
        // Slightly more than a second each time, so the label has surely changed before it is
        // read.
        Seconds(1.05f);
        shown.push_back(label->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(finished, 0);
    Seconds(1.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(label->text, "1");  // 0 is never shown
}

TEST_F(TimerTest, ASecondCountdownReplacesTheFirstWhoseFinishNeverRuns) {
    int first = 0;
    timer->CountDown(2, [&] { ++first; });
    Seconds(0.5f);
    timer->CountDown(1, [&] { ++finished; });
    Seconds(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(finished, 1);

    // No frame is stepped after this call, so a zero count must finish inside CountDown itself.
    timer->CountDown(0, [&] { ++finished; });  // finishes in its first step
    EXPECT_EQ(finished, 2);
}

TEST_F(TimerTest, APauseHoldsTheCountAndSecondsAddedMeanwhileCount) {
    timer->CountDown(3, [&] { ++finished; });
    timer->StopCountDown(false);
    Seconds(3);
    EXPECT_EQ(label->text, "3");
    timer->AddSecond(2);
    timer->ContinueCountDown();
    // The count is now 3 + 2 = 5, yet three frames after resuming the label reads 4: the first
    // drop does not wait for a fresh second.
    Seconds(0.05f);
    EXPECT_EQ(label->text, "4");
    Seconds(4.5f);
    EXPECT_EQ(finished, 1);
}

TEST_F(TimerTest, StoppingOrDestroyingTheTimerEndsTheCountdownWithoutItsFinish) {
    timer->CountDown(2, [&] { ++finished; });
    timer->StopCountDown(true);
    Seconds(3);
    EXPECT_EQ(finished, 0);

    timer->CountDown(2, [&] { ++finished; });
    SceneObject::Destroy(timer->Owner());
    Seconds(3);
    EXPECT_EQ(finished, 0);
}

TEST(TimerFormat, EachTypeWritesTheCount) {
    struct Case {
        int seconds;
        TimerType type;
        const char* text;
    } cases[] = {
        {3725, TimerType::hour, "01:02:05"}, {125, TimerType::minute, "02:05"}, {125, TimerType::second, "125"}};
    for (const Case& c : cases) EXPECT_EQ(Timer::GetCountDownFormat(c.seconds, c.type), c.text);
}

}  // namespace
}  // namespace clackrun::testing
