#pragma once
// A small state machine for an owner of type T (a bot or an enemy). States are
// classes derived from BaseState<T>; the machine makes one object per state
// class on first use, keyed by the class's full name, and keeps it for its own
// life, so a state keeps its fields between visits (reset them in Enter).
//
// FrameUpdate runs the current state's per-frame work on every call and its
// logic on every (handleLogicInterval + 1)-th call. Changing to the state that
// is already current runs its Exit and Enter again. The machine holds the owner
// by pointer: it lives no longer than its owner.
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Type.h"

namespace clackrun {

template <class T>
class StateMachine;

template <class T>
class BaseState {
public:
    virtual ~BaseState() = default;

    virtual void OnCreated() {}
    virtual void Enter() {}
    virtual void HandleLogic() {}
    virtual void FrameUpdate() {}
    virtual void PhysicsUpdate() {}  // never called by the machine
    virtual void Exit() {}

    void Init(StateMachine<T>& machine) { stateMachine = &machine; }
    T* Owner() const { return stateMachine ? stateMachine->Owner() : nullptr; }

protected:
    StateMachine<T>* stateMachine = nullptr;
};

template <class T>
class StateMachine {
public:
    StateMachine(T* owner, int handleLogicInterval)
        : owner_(owner),
          handleLogicInterval_(handleLogicInterval),
          prev_(std::make_unique<BaseState<T>>()),
          initial_(std::make_unique<BaseState<T>>()) {
        previous_ = prev_.get();
        current_ = initial_.get();
        current_->Enter();
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    template <class S>
    void ChangeState() {
        currentStateName = FullName<S>();
        current_->Exit();
        BaseState<T>* target = &GetState<S>();
        previous_ = current_;
        current_ = target;
        current_->Enter();
    }

    template <class S>
    S& GetState() {
        static_assert(std::is_base_of_v<BaseState<T>, S>, "a state derives from BaseState<T>");
        std::string key = FullName<S>();
        auto found = states_.find(key);
        if (found == states_.end()) {
            auto made = std::make_unique<S>();
            S& state = *made;
            states_.emplace(std::move(key), std::move(made));
            state.Init(*this);
            state.OnCreated();
            return state;
        }
        return static_cast<S&>(*found->second);
    }

    // Returns to the previous state, which then is both previous and current.
    void BackToPrevState() {
        current_->Exit();
        previous_->Enter();
        current_ = previous_;
    }

    void FrameUpdate() {
        current_->FrameUpdate();
        if (frameCount_ < handleLogicInterval_) {
            ++frameCount_;
        } else {
            current_->HandleLogic();
            frameCount_ = 0;
        }
    }

    BaseState<T>* CurrentState() const { return current_; }
    BaseState<T>* PrevState() const { return previous_; }
    T* Owner() const { return owner_; }
    size_t StateCount() const { return states_.size(); }

    std::string currentStateName;  // the class named by the last ChangeState

private:
    template <class S>
    static std::string FullName() {
        return detail::FullTypeName(typeid(S).name());
    }

    T* owner_;
    int handleLogicInterval_;
    int frameCount_ = 0;
    std::map<std::string, std::unique_ptr<BaseState<T>>> states_;
    // The anonymous states a machine starts in; they are never registered.
    std::unique_ptr<BaseState<T>> prev_;
    std::unique_ptr<BaseState<T>> initial_;
    BaseState<T>* previous_;
    BaseState<T>* current_;
};

}  // namespace clackrun
