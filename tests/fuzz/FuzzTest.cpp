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

// A fault is reported by its seed and input number, so both must give the same text again.
TEST(Fuzzer, AnInputIsMadeAgainFromItsSeedAndNumber) {
    const Target& target = *FindTarget("save");
    size_t seeds = target.seeds().size();
    EXPECT_EQ(MakeInput(target, 1, 0), target.seeds()[0]);
    for (uint64_t i : {seeds, seeds + 1, uint64_t{5000}}) {
        std::string first = MakeInput(target, 3, i);
        MakeInput(*FindTarget("services"), 3, i);  // another target's inputs in between
        EXPECT_EQ(MakeInput(target, 3, i), first) << i;
        EXPECT_NE(MakeInput(target, 4, i), first) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzShortRun, testing::Values("save", "prefs", "bignumber", "remote", "services"));

}  // namespace
}  // namespace clackrun::fuzz
