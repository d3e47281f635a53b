#include "library/core/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clackrun {
namespace {

struct Owner {
    std::vector<std::string> calls;
};

struct Recording : BaseState<Owner> {
    virtual const char* Tag() const = 0;
    void OnCreated() override { Log("created"); }
    void Enter() override {
        ++visits;
        Log("enter");
    }
    void HandleLogic() override { Log("logic"); }
    void FrameUpdate() override { Log("frame"); }
    void Exit() override { Log("exit"); }
    void Log(const std::string& what) { Owner()->calls.push_back(std::string(Tag()) + " " + what); }
    int visits = 0;
};
struct Walk : Recording {
    const char* Tag() const override { return "walk"; }
};
struct Rest : Recording {
    const char* Tag() const override { return "rest"; }
};

TEST(StateMachineTest, ChangeExitsThenCreatesThenEntersAndReusesEachState) {
    Owner owner;
    StateMachine<Owner> machine(&owner, 0);
    BaseState<Owner>* anonymous = machine.CurrentState();

    machine.ChangeState<Walk>();
    EXPECT_EQ(machine.PrevState(), anonymous);
    machine.ChangeState<Rest>();
    machine.ChangeState<Walk>();
    EXPECT_EQ((std::vector<std::string>{"walk created", "walk enter", "walk exit", "rest created", "rest enter",
                                        "rest exit", "walk enter"}),
              owner.calls);
    EXPECT_EQ(2u, machine.StateCount());
    EXPECT_EQ(2, machine.GetState<Walk>().visits);
    EXPECT_EQ(&machine.GetState<Rest>(), machine.PrevState());
    EXPECT_NE(std::string::npos, machine.currentStateName.find("Walk"));
    EXPECT_NE(std::string::npos, machine.currentStateName.find("clackrun::"));

    // No guard for the current state: Exit and Enter run on the same object.
    owner.calls.clear();
    machine.ChangeState<Walk>();
    EXPECT_EQ((std::vector<std::string>{"walk exit", "walk enter"}), owner.calls);
    EXPECT_EQ(machine.PrevState(), machine.CurrentState());
}

TEST(StateMachineTest, BackToPrevStateLeavesBothPointingAtThePrevious) {
    Owner owner;
    StateMachine<Owner> machine(&owner, 0);
    machine.ChangeState<Walk>();
    machine.ChangeState<Rest>();
    owner.calls.clear();
    machine.BackToPrevState();
    EXPECT_EQ((std::vector<std::string>{"rest exit", "walk enter"}), owner.calls);
    EXPECT_EQ(&machine.GetState<Walk>(), machine.CurrentState());
    EXPECT_EQ(machine.CurrentState(), machine.PrevState());
}

TEST(StateMachineTest, LogicRunsEveryIntervalPlusOneFramesAcrossStateChanges) {
    struct Case {
        int interval;
        std::vector<int> logicFrames;  // 1-based calls of FrameUpdate that run logic
    };
    for (const Case& c : {Case{3, {4, 8, 12}}, Case{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                          Case{-2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}}) {
        Owner owner;
        StateMachine<Owner> machine(&owner, c.interval);
        machine.ChangeState<Walk>();
        std::vector<int> logic;
        for (int call = 1; call <= 12; ++call) {
            if (call == 6) machine.ChangeState<Rest>();  // the count is not reset
            owner.calls.clear();
            machine.FrameUpdate();
            if (owner.calls.back().ends_with("logic")) logic.push_back(call);
            EXPECT_TRUE(owner.calls.front().ends_with("frame"));
        }
        EXPECT_EQ(c.logicFrames, logic) << "interval " << c.interval;
    }
}

}  // namespace
}  // namespace clackrun
