// The shipped figure, its clips and controllers: they load, pass their checks,
// and read as intended when driven the way the runners drive them.
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "engine/animation/FigureBuilder.h"
#include "engine/scene/Content.h"

namespace clackrun::testing {
namespace {

// Two animators exist here: the inherited one on the small test figure, left without a controller,
// and driven, which sits on the shipped model and is the one these tests use.
class FigureContentTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        content = std::make_unique<Content>(std::filesystem::path(CLACKRUN_SOURCE_DIR) / "content");
        model = &SceneObject::Create("Model");
        auto* figureAsset = content->Load<FigureDescription>("models/figures/SkinRunner");
        ASSERT_NE(figureAsset, nullptr);
        FigureBuilder::Build(*figureAsset, model->GetTransform());
        driven = &model->AddComponent<Animator>();
    }
    // Scene objects go before the content whose assets they were built from, so nothing in the
    // scene outlives its assets. The base TearDown therefore runs with the runtime already gone.
    void TearDown() override {
        runtime.reset();
        content.reset();
        AnimationTest::TearDown();
    }
    // A failed load is reported here but does not end the test, so callers assert on the returned
    // pointer before using it.
    AnimatorController* LoadController(const char* path) {
        auto* c = content->Load<AnimatorController>(path);
        EXPECT_NE(c, nullptr) << path;
        if (!c) return nullptr;
        ValidationReport report;
        TypeOfObject(*c)->Validate(*c, report);
        EXPECT_TRUE(report.errors.empty()) << path << ": " << (report.errors.empty() ? "" : report.errors[0]);
        return c;
    }
    // Time advances in whole frames, so asking for 1/60 of a second gives exactly one update.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) driven->Update(1.0f / 60);
    }
    Transform& Joint(const char* path) { return *model->GetTransform().Find(path); }
    float SwingX(const char* path) {
        float x = Joint(path).LocalEulerAngles().x;
        // Euler angles come back as 0 to 360, so a backward swing of 30 degrees reads 330 and
        // becomes -30. The sign then tells the direction.
        return x > 180 ? x - 360 : x;
    }

    std::unique_ptr<Content> content;
    SceneObject* model = nullptr;
    Animator* driven = nullptr;
};

TEST_F(FigureContentTest, FigureIsJointedAndAbout1_4MetresTall) {
    Transform& head = Joint("Hips/Torso/Head");
    auto* box = head.Owner().GetComponent<FigurePart>();
    ASSERT_NE(box, nullptr);
    // The part's offset is its centre, so half its height is added to reach the top of the head.
    float crown = head.TransformPoint(box->offset).y + box->size.y / 2;
    EXPECT_NEAR(crown, 1.4f, 0.05f);
    EXPECT_NE(model->GetTransform().Find("Hips/Torso/Head/EyeL"), nullptr) << "it has a face";
    EXPECT_NE(model->GetTransform().Find("Hips/LegR/ShinR"), nullptr);
}

TEST_F(FigureContentTest, RunnerControllerPlaysEveryMove) {
    AnimatorController* c = LoadController("animation/FigureController");
    ASSERT_NE(c, nullptr);
    driven->SetController(c);
    Run(0.2f);
    EXPECT_EQ(driven->GetCurrentStateInfo().name, "Idle");

    // Bots write only Speed, the rates, the flags and the triggers.
    driven->SetFloat("Speed", 1);
    Run(0.5f);
    EXPECT_EQ(driven->GetCurrentStateInfo().name, "Move");
    // Arms swing against the legs on the same side, and the hips bounce.
    float lowest = 10, highest = -10;
    bool opposed = true;
    // The 36 frames cover 0.6 s of running, enough to see the hips rise and fall.
    for (int i = 0; i < 36; ++i) {
        Run(1.0f / 60);
        float y = Joint("Hips").LocalPosition().y;
        lowest = std::min(lowest, y), highest = std::max(highest, y);
        float leg = SwingX("Hips/LegL"), arm = SwingX("Hips/Torso/ArmL");
        // A positive product means that arm and leg swing the same way. Leg angles of 15 degrees
        // or less are skipped, since signs say little near the crossing point.
        if (std::abs(leg) > 15 && leg * arm > 0) opposed = false;
    }
    EXPECT_TRUE(opposed);
    EXPECT_GT(highest - lowest, 0.02f);

    driven->SetTrigger("Jump");
    // The flag is cleared along with the trigger, otherwise the figure would count as grounded
    // while it jumps.
    driven->SetBool("IsGrounded", false);
    Run(0.1f);
    EXPECT_EQ(driven->GetCurrentStateInfo().name, "Jump");
    driven->SetBool("IsFalling", true);
    Run(0.6f);
    EXPECT_EQ(driven->GetCurrentStateInfo().name, "Fall");
    // Landing takes all three changes: no longer falling, grounded again, and a speed of 0 so that
    // the figure settles in Idle rather than Move.
    driven->SetBool("IsFalling", false);
    driven->SetBool("IsGrounded", true);
    driven->SetFloat("Speed", 0);
    Run(0.3f);
    EXPECT_EQ(driven->GetCurrentStateInfo().name, "Idle");

    driven->SetInteger("MoveMode", 1);
    Run(0.5f);
    EXPECT_EQ(driven->GetCurrentStateInfo().name, "Climb");
    EXPECT_GT(Joint("Hips/Torso/ArmL/ForearmL").Position().y, Joint("Hips/Torso/Head").Position().y)
        << "arms up on climb";
    driven->SetInteger("MoveMode", 0);
    Run(0.3f);

    ASSERT_TRUE(driven->HasState(0, "Death_Back"));
    // Death is entered by a direct request for the state, not by a parameter, so its presence is
    // asserted first.
    driven->CrossFadeInFixedTime("Death_Back", 0.05f);
    Run(1.5f);
    EXPECT_LT(Joint("Hips").Position().y, 0.3f) << "fallen over";
    EXPECT_LT(Joint("Hips/Torso/Head").Position().y, 0.4f);
    // Rebind comes before the fade to Idle, and hips back near 0.75 show that nothing of the
    // fallen pose remains.
    driven->Rebind();
    driven->CrossFadeInFixedTime("Idle", 0.05f);
    Run(0.2f);
    EXPECT_NEAR(Joint("Hips").Position().y, 0.75f, 0.03f) << "up again after revive";
}

TEST_F(FigureContentTest, EnemyControllerAttacksOnTrigger) {
    AnimatorController* c = LoadController("animation/EnemyController");
    ASSERT_NE(c, nullptr);
    driven->SetController(c);
    int hits = 0;
    // The comparison adds 1 for AttackHit and 0 for other events.
    driven->onAnimationEvent.Add([&](const AnimationEvent& e) { hits += e.event->function == "AttackHit"; });
    Run(0.2f);
    driven->SetTrigger("Attack");
    Run(0.5f);
    EXPECT_EQ(driven->GetCurrentStateInfo().name, "Attack");
    EXPECT_EQ(hits, 1);
    // Another second would expose a second hit from a repeated swing; the count stays at 1 and the
    // state goes back to Move.
    Run(1.0f);
    EXPECT_EQ(driven->GetCurrentStateInfo().name, "Move");
    EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace clackrun::testing
