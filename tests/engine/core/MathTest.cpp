/*
 * Fixes the conventions of the maths functions: which way angles turn, in what order rotations
 * combine, how halves round and what degenerate input returns. Angles are in degrees. Vectors are
 * compared part by part through ExpectNear, and rotations by their effect through
 * ExpectSameRotation, since different angles or quaternion signs can describe the same turn. The
 * colour, rectangle and box tests at the end settle number ranges and which edges count as inside.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace clackrun {
namespace {

using namespace Math;

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Same rotation, allowing for q and -q.
void ExpectSameRotation(Quat a, Quat b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so this tolerance corresponds to about half a degree.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
}

TEST(Math, DirectionConventions) {
    ExpectNear(Euler(0, 90, 0) * kForward, kRight);  // yaw turns forward to the right
    ExpectNear(Euler(90, 0, 0) * kForward, kDown);   // positive pitch looks down
    ExpectNear(Euler(0, 0, 90) * kRight, kUp);       // positive roll lifts the right side
    // Applied Z, then X, then Y.
    Quat q = Euler(30, 40, 50);
    // In a quaternion product the rightmost factor acts first, so roll stands last and yaw first.
    ExpectSameRotation(q, AngleAxis(40, kUp) * AngleAxis(30, kRight) * AngleAxis(50, kForward));
    ExpectNear(Forward(LookRotation(kRight)), kRight);
    ExpectNear(Up(LookRotation(kRight)), kUp);
    EXPECT_NEAR(SignedAngle(kForward, kRight, kUp), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(kRight, kForward, kUp), -90.0f, 1e-4f);
}

TEST(Math, EulerRoundTrips) {
    struct Case {
        Vec3 in;
        Vec3 out;  // the angles read back
    };
    // Angles read back in the range 0 to 360, so -10 returns as 350. At vertical pitch only one
    // combination of yaw and roll survives: looking down, 30 and 20 give 30 - 20 = 10, and looking
    // up they give 30 + 20 = 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{89.5f, 45, 10}, {89.5f, 45, 10}},
        {{120, 0, 0}, {60, 180, 180}},  // pitch past vertical reads as the equivalent triple
        {{90, 30, 0}, {90, 30, 0}},     // gimbal lock: roll reads 0
        {{90, 30, 20}, {90, 10, 0}},    // looking straight down, yaw and roll merge
        {{-90, 30, 20}, {270, 50, 0}},  // straight up, they add
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 0, -0.001f}, {0, 0, 359.999f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Vec3 read = EulerAngles(Euler(c.in));
        ExpectNear(read, c.out, 2e-3f);
        // The tolerance above would accept -0.001 for 0, so the range is checked separately.
        for (float v : {read.x, read.y, read.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // Catches angles that look plausible but describe another turn, and covers rows whose
        // output differs from the input.
        ExpectSameRotation(Euler(read), Euler(c.in));
    }
}

TEST(Math, RotationHelpers) {
    ExpectNear(FromToRotation(kForward, kUp) * kForward, kUp);
    ExpectNear(FromToRotation(kForward, kBack) * kForward, kBack);  // opposite vectors still turn
    // A zero vector has no direction, so these helpers return the identity.
    ExpectSameRotation(FromToRotation(kZero, kUp), kIdentity);
    ExpectSameRotation(LookRotation(kZero), kIdentity);
    ExpectNear(Forward(LookRotation(kUp)), kUp);  // forward parallel to up
    EXPECT_NEAR(Angle(kIdentity, Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, 350, 0)), 20.0f, 1e-3f);
    ExpectSameRotation(RotateTowards(kIdentity, Euler(0, 90, 0), 30), Euler(0, 30, 0));
    // The target is 20 degrees away, less than the step of 30, so the turn stops there without
    // passing it.
    ExpectSameRotation(RotateTowards(kIdentity, Euler(0, 20, 0), 30), Euler(0, 20, 0));
    // Slerp takes the short way even when the quaternions lie in opposite hemispheres.
    ExpectSameRotation(Slerp(Euler(0, 10, 0), -Euler(0, 350, 0), 0.5f), kIdentity);
    ExpectSameRotation(Slerp(kIdentity, Euler(0, 90, 0), 2.0f), Euler(0, 90, 0));
    EXPECT_NEAR(Angle(kForward, kRight), 90.0f, 1e-4f);
    EXPECT_EQ(Angle(kZero, kRight), 0.0f);
}

TEST(Math, Scalars) {
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(LerpUnclamped(0, 10, 2), 20.0f);
    EXPECT_EQ(InverseLerp(2, 4, 3), 0.5f);
    // Equal ends would divide by zero; the result is 0 instead.
    EXPECT_EQ(InverseLerp(2, 2, 3), 0.0f);
    EXPECT_EQ(MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Repeat(-1, 3), 2.0f);
    // The length itself is outside the range: 7.5 is exactly three lengths and gives 0.
    EXPECT_EQ(Repeat(7.5f, 2.5f), 0.0f);
    EXPECT_EQ(PingPong(3, 2), 1.0f);
    // The pattern repeats after twice the length: 5 - 4 = 1, still on the rising half.
    EXPECT_EQ(PingPong(5, 2), 1.0f);
    EXPECT_EQ(DeltaAngle(350, 10), 20.0f);
    EXPECT_EQ(DeltaAngle(10, 350), -20.0f);
    // Follows the short arc of 20 degrees and leaves the result unwrapped: 350 + 10 = 360, not 0.
    EXPECT_EQ(LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_EQ(MoveTowardsAngle(350, 10, 5), 355.0f);
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    // Near zero a purely relative tolerance would shrink to almost nothing, so an absolute floor
    // is needed.
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
}

TEST(Math, PlainRoundingIsHalfToEven) {
    struct Case {
        float in;
        int out;
    };
    for (Case c : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.51f, 3}, {-2.6f, -3}}) {
        EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
    }
    EXPECT_EQ(Round(3.5f), 4.0f);
    // 1.25 is exact in binary and therefore a true tie: the even neighbour is 1.2, while rounding
    // away from zero gives 1.3.
    EXPECT_EQ(RoundHalfEven(1.25, 1), 1.2);
    EXPECT_EQ(RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfAway(1.25, 1), 1.3);
    EXPECT_EQ(RoundHalfAway(-2.5), -3.0);
}

TEST(Math, SmoothDampSettlesWithoutOvershoot) {
    float pos = 0, vel = 0;
    float peak = 0;
    for (int i = 0; i < 120; ++i) {  // two seconds at 60 fps
        // The velocity is both input and output. It must be carried from one step to the next and
        // set back to zero before an unrelated motion.
        pos = SmoothDamp(pos, 10, vel, 0.3f, kInfinity, 1.0f / 60);
        peak = std::max(peak, pos);
    }
    EXPECT_NEAR(pos, 10.0f, 1e-3f);
    EXPECT_NEAR(vel, 0.0f, 1e-2f);
    EXPECT_LE(peak, 10.0f);

    // Max speed caps the approach: 1 unit per second for one second covers about 1 unit.
    pos = 0, vel = 0;
    for (int i = 0; i < 60; ++i) pos = SmoothDamp(pos, 100, vel, 0.1f, 1, 1.0f / 60);
    EXPECT_NEAR(pos, 1.0f, 0.1f);

    Vec3 p(0), v(0);
    for (int i = 0; i < 120; ++i) p = SmoothDamp(p, Vec3(3, 0, 4), v, 0.3f, kInfinity, 1.0f / 60);
    ExpectNear(p, Vec3(3, 0, 4), 1e-3f);
}

TEST(Math, Vectors) {
    EXPECT_EQ(Normalize(kZero), kZero);
    ExpectNear(Normalize(Vec3(0, 3, 4)), Vec3(0, 0.6f, 0.8f));
    ExpectNear(ProjectOnPlane(Vec3(1, 2, 3), kUp), Vec3(1, 0, 3));
    ExpectNear(ClampMagnitude(Vec3(0, 3, 4), 1), Vec3(0, 0.6f, 0.8f));
    // A vector already shorter than the limit keeps its length.
    ExpectNear(ClampMagnitude(Vec3(0, 0.3f, 0), 1), Vec3(0, 0.3f, 0));
    ExpectNear(MoveTowards(kZero, Vec3(10, 0, 0), 4), Vec3(4, 0, 0));
    ExpectNear(MoveTowards(kZero, Vec3(1, 0, 0), 4), Vec3(1, 0, 0));
    EXPECT_EQ(Distance(kZero, Vec3(0, 3, 4)), 5.0f);
}

TEST(Color, HexAndHsv) {
    EXPECT_EQ(Color::ParseHex("#FF0000"), Color::Red());
    // The hash is optional and lower case is accepted; the last pair is alpha, hex 80 = 128 out of
    // 255.
    EXPECT_EQ(Color::ParseHex("00ff0080")->a, 128.0f / 255.0f);
    EXPECT_EQ(Color::ParseHex("#F00"), Color::Red());
    for (const char* bad : {"", "#", "#FF000", "#GG0000", "#FF00001"}) EXPECT_FALSE(Color::ParseHex(bad)) << bad;
    EXPECT_EQ((Color{1, 0, 0, 0.2f}).ToHex(), "FF0000");
    // Channels are clamped to 0..1 first, and 0.5 * 255 = 127.5 rounds up to 128, or hex 80.
    EXPECT_EQ((Color{2, -1, 0.5f, 1}).ToHex(true), "FF0080FF");

    Color c{0.2f, 0.6f, 0.4f, 1};
    Vec3 hsv = c.ToHsv();
    // Hue is a fraction of a turn. Green is largest and the spread is 0.4, so the hue is 2 + (0.4
    // - 0.2) / 0.4 = 2.5 sixths, or 150 degrees.
    EXPECT_NEAR(hsv.x, 150.0f / 360, 1e-5f);
    Color back = Color::FromHsv(hsv.x, hsv.y, hsv.z);
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(RectAndBounds, EdgesAndGrowth) {
    Rect r{0, 0, 2, 1};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({2, 0.5f}));  // the upper and right edges are outside
    EXPECT_TRUE(r.Overlaps({1, 0.5f, 5, 5}));
    EXPECT_FALSE(r.Overlaps({2, 0, 1, 1}));  // touching is not overlapping

    // The second value is the half size, so the box starts out reaching from -1 to 1 on each axis.
    Bounds b{kZero, Vec3(1)};
    b.Encapsulate(Vec3(3, 0, 0));
    EXPECT_EQ(b.Min(), Vec3(-1));
    EXPECT_EQ(b.Max(), Vec3(3, 1, 1));
    EXPECT_TRUE(b.Contains(Vec3(3, 1, 1)));
    // Unlike Rect, touching counts: the other box begins at x = 3, where this one ends. Moved to
    // 4.1 it begins at 3.1 and misses.
    EXPECT_TRUE(b.Intersects(Bounds{Vec3(4, 0, 0), Vec3(1)}));  // faces touch
    EXPECT_FALSE(b.Intersects(Bounds{Vec3(4.1f, 0, 0), Vec3(1)}));
}

}  // namespace
}  // namespace clackrun
