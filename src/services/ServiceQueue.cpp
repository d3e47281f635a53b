/*
 * Holds callbacks with a due time on its own clock, which moves only in Tick, and runs them from
 * there.
 */
#include "ServiceQueue.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace clackrun {

void ServiceQueue::Post(std::function<void()> fn, double delay) {
    items_.push_back({clock_ + std::max(0.0, delay), sequence_++, tick_, std::move(fn)});
}

void ServiceQueue::Tick(double realDelta) {
    ++tick_;
    clock_ += std::max(0.0, realDelta);
    // Due items leave items_ before the first callback runs, so a callback can call Post or Clear
    // without disturbing this loop.
    std::vector<Item> due;
    std::erase_if(items_, [&](Item& item) {
        if (item.tick >= tick_ || item.due > clock_) return false;
        due.push_back(std::move(item));
        return true;
    });
    std::sort(due.begin(), due.end(),
              [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
    for (Item& item : due) {
        try {
            item.fn();
        } catch (...) {
            ReportHandlerError("service callback");
        }
    }
}

}  // namespace clackrun
