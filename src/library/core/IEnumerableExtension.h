#pragma once
// Operations over any sequence that can be walked from the front. An empty
// sequence gives the element type's default value.
#include <cmath>
#include <iterator>
#include <type_traits>

namespace clackrun {

class IEnumerableExtension {
public:
    // Walks the whole sequence.
    template <class Range>
    static int Count(const Range& list) {
        int n = 0;
        for (auto it = std::begin(list); it != std::end(list); ++it) ++n;
        return n;
    }
    template <class Range, class Predicate>
    static bool HasItem(const Range& list, Predicate&& predict) {
        for (const auto& item : list) {
            if (predict(item)) return true;
        }
        return false;
    }
    template <class Range, class Predicate>
    static int CountItem(const Range& list, Predicate&& predict) {
        int n = 0;
        for (const auto& item : list) n += predict(item) ? 1 : 0;
        return n;
    }
    // Keeps the running best while compare(key, bestKey) says so; the selector runs
    // once per element, in order.
    template <class Range, class Selector, class Compare>
    static auto ExtremumBy(const Range& list, Selector&& selector, Compare&& compare) {
        using T = std::decay_t<decltype(*std::begin(list))>;
        auto it = std::begin(list);
        if (it == std::end(list)) return T{};
        T best = *it;
        auto bestKey = selector(best);
        for (++it; it != std::end(list); ++it) {
            auto key = selector(*it);
            if (compare(key, bestKey)) {
                best = *it;
                bestKey = key;
            }
        }
        return best;
    }
    // Ties go to the earliest. For real keys NaN orders below every number.
    template <class Range, class Selector>
    static auto MinBy(const Range& list, Selector&& selector) {
        return ExtremumBy(list, selector, [](const auto& a, const auto& b) { return KeyLess(a, b); });
    }
    template <class Range, class Selector>
    static auto MaxBy(const Range& list, Selector&& selector) {
        return ExtremumBy(list, selector, [](const auto& a, const auto& b) { return KeyLess(b, a); });
    }
    // The sum in sequence order, from the selector's zero.
    template <class Range, class Selector>
    static auto SumBy(const Range& source, Selector&& selector) {
        using R = std::decay_t<decltype(selector(*std::begin(source)))>;
        R sum{};
        for (const auto& item : source) sum = sum + selector(item);
        return sum;
    }

private:
    template <class K>
    static bool KeyLess(const K& a, const K& b) {
        if constexpr (std::is_floating_point_v<K>) {
            if (std::isnan(a)) return !std::isnan(b);
            if (std::isnan(b)) return false;
        }
        return a < b;
    }
};

}  // namespace clackrun
