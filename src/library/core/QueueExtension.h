#pragma once
#include <utility>

namespace clackrun {

// Moves every element of addQueue, in order, to the back of queue.
class QueueExtension {
public:
    template <class Queue>
    static void AddRange(Queue& queue, Queue& addQueue) {
        while (!addQueue.empty()) {
            queue.push(std::move(addQueue.front()));
            addQueue.pop();
        }
    }
};

}  // namespace clackrun
