#include <gtest/gtest.h>

#include "fuzz/Fuzzer.h"

namespace clackrun::fuzz {
namespace {

class FuzzShortRun : public testing::TestWithParam<const char*> {};

// The short form of each target's run: the same inputs every time.
TEST_P(FuzzShortRun, BreaksNoPromise) {
    const Target* target = FindTarget(GetParam());
    ASSERT_NE(target, nullptr);
    RunOptions options;
    options.inputs = 2000;
    RunResult result = fuzz::Run(*target, options);
    EXPECT_EQ(result.inputs, options.inputs);
    EXPECT_EQ(result.fault, "") << "input " << result.faultInput;
    EXPECT_LT(result.rejected, result.inputs) << "the seeds and their near copies should read";
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzShortRun, testing::Values("save", "prefs", "bignumber", "remote", "services"));

}  // namespace
}  // namespace clackrun::fuzz
