#pragma once
// A sequence that does its work step by step while it is walked, reading the
// caller's containers at each step. Every begin() starts a fresh walk.
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

namespace clackrun {

template <class T>
class LazySequence {
public:
    // One walk: fills the next element and returns true, or returns false at the end.
    using Step = std::function<bool(T&)>;
    // Makes a new walk.
    using Start = std::function<Step()>;

    explicit LazySequence(Start start) : start_(std::move(start)) {}

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        iterator() = default;
        explicit iterator(Step step) : step_(std::make_shared<Step>(std::move(step))) { Advance(); }
        const T& operator*() const { return *current_; }
        const T* operator->() const { return &*current_; }
        iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        friend bool operator==(const iterator& a, const iterator& b) { return a.Done() == b.Done(); }

    private:
        bool Done() const { return !current_.has_value(); }
        void Advance() {
            T next{};
            if (step_ && (*step_)(next)) {
                current_ = std::move(next);
            } else {
                current_.reset();
                step_.reset();  // ending a walk releases what it holds
            }
        }
        std::shared_ptr<Step> step_;
        std::optional<T> current_;
    };

    iterator begin() const { return iterator(start_()); }
    iterator end() const { return iterator(); }

private:
    Start start_;
};

}  // namespace clackrun
