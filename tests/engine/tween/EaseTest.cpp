/*
 * Checks the easing curves in the table at progress 0, 0.5 and 1, and that progress above 1 is
 * held at 1.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace clackrun {
namespace {

TEST(Ease, EndsAtZeroAndOneWithKnownMidpoints) {
    struct Case {
        Ease ease;
        float mid;
    };
    // An In curve and its Out partner mirror each other, so their midpoints add up to 1: InCubic
    // gives 0.5 cubed = 0.125 and OutCubic 0.875. Elastic and Back leave the range 0 to 1 on
    // purpose, and Unset behaves like OutQuad here.
    const Case cases[] = {
        {Ease::Unset, 0.75f},          {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},
        {Ease::OutSine, 0.7071068f},   {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},      {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},
        {Ease::OutQuart, 0.9375f},     {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},
        {Ease::OutQuint, 0.96875f},    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},
        {Ease::OutExpo, 0.96875f},     {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},
        {Ease::OutCirc, 0.8660254f},   {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f},
        {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},
        {Ease::OutBack, 1.0876975f},   {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},
        {Ease::OutBounce, 0.765625f},  {Ease::InOutBounce, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6f);
        // Looser than at the ends, because the table holds rounded decimals.
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6f);
    }
    // Without the clamp this would be 2 * 2 = 4.
    EXPECT_EQ(Evaluate(Ease::InQuad, 2), 1);  // progress is clamped
}

}  // namespace
}  // namespace clackrun
