#pragma once
#include <memory>
#include <vector>

#include "library/core/ListExtension.h"

namespace clackrun {

// Draws the elements of a source list in random order without repetition, then
// starts a new cycle from the source as it is then. The source is shared with
// the caller and never changed here.
template <class T>
class UniquePopList {
public:
    explicit UniquePopList(std::shared_ptr<const std::vector<T>> source) { SetSource(std::move(source)); }
    // Ends the running cycle.
    void SetSource(std::shared_ptr<const std::vector<T>> source) {
        source_ = std::move(source);
        clone_.clear();
    }
    // The default of T for an empty source.
    T Pop() {
        if (clone_.empty() && source_) clone_ = ListExtension::Clone(*source_);
        return ListExtension::PopRandomElement(clone_);
    }

private:
    std::shared_ptr<const std::vector<T>> source_;
    std::vector<T> clone_;  // what is left of this cycle
};

}  // namespace clackrun
