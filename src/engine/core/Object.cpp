#include "Object.h"

#include <string>

namespace clackrun {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++) {}

Object::~Object() {
    ReleaseLifeline();
}

Lifeline* Object::AcquireLifeline() {
    // A Ref taken to an object that has already died must read as none too.
    if (released_) return new Lifeline{nullptr, 0};
    if (!lifeline_) lifeline_ = new Lifeline{this, 1};
    return lifeline_;
}

void Object::ReleaseLifeline() {
    released_ = true;
    if (!lifeline_) return;
    lifeline_->target = nullptr;
    detail::DropLifeline(lifeline_);
    lifeline_ = nullptr;
}

namespace detail {

void RetainLifeline(Lifeline* life) {
    ++life->count;
}

void DropLifeline(Lifeline* life) {
    if (--life->count == 0) delete life;
}

void ThrowNullRef(const char* type) {
    throw NullReferenceError(std::string("use of a destroyed or unset reference to ") + type);
}

}  // namespace detail
}  // namespace clackrun
