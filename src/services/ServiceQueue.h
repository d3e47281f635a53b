#pragma once
// Where the local providers park their answers until the host's next tick, so
// that an answer never arrives inside the call that asked for it. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

namespace clackrun {

class ServiceQueue {
public:
    // Runs fn in a later Tick, once delay seconds of service time have passed.
    void Post(std::function<void()> fn, double delay = 0);
    // Advances the service clock by realDelta seconds and runs what is due, in
    // due order, then posting order. What a callback posts waits for a later Tick.
    void Tick(double realDelta);
    // Seconds of real time the host has ticked, time under full-screen ads included.
    double Clock() const { return clock_; }
    size_t Pending() const { return items_.size(); }
    void Clear() { items_.clear(); }

private:
    struct Item {
        double due;
        uint64_t sequence;
        uint64_t tick;  // the tick in which it was posted
        std::function<void()> fn;
    };
    std::vector<Item> items_;
    double clock_ = 0;
    uint64_t tick_ = 0;
    uint64_t sequence_ = 0;
};

}  // namespace clackrun
