#pragma once
// Stateless operations over lists (std::vector), sets, maps and queues. On an
// empty list the element operations return the element type's default value
// instead of failing. Random draws come from the shared generator.
#include <algorithm>
#include <deque>
#include <queue>
#include <set>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "engine/core/Random.h"
#include "library/core/LazySequence.h"

namespace clackrun {

class ListExtension {
public:
    template <class T>
    static T PopLastElement(std::vector<T>& list) {
        if (list.empty()) return T{};
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }
    template <class T>
    static T PopFirstElement(std::vector<T>& list) {
        if (list.empty()) return T{};
        T first = std::move(list.front());
        list.erase(list.begin());
        return first;
    }
    // An index outside the list throws std::out_of_range.
    template <class T>
    static void Swap(std::vector<T>& list, int indexA, int indexB) {
        std::swap(list.at(static_cast<size_t>(indexA)), list.at(static_cast<size_t>(indexB)));
    }
    // Removes and returns the first match, or the default.
    template <class T, class Match>
    static T Remove(std::vector<T>& list, Match&& match) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (match(*it)) {
                T found = std::move(*it);
                list.erase(it);
                return found;
            }
        }
        return T{};
    }
    // additionList must be another container than list.
    template <class T, class Range>
    static void Add(std::vector<T>& list, const Range& additionList) {
        for (const auto& item : additionList) list.push_back(item);
    }
    // A shallow copy in iteration order (of a list or a set).
    template <class Range>
    static auto Clone(const Range& list) {
        using T = std::decay_t<decltype(*std::begin(list))>;
        return std::vector<T>(std::begin(list), std::end(list));
    }
    template <class T>
    static T GetElementClamp(const std::vector<T>& list, int index) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
    }
    template <class T>
    static int LastIndex(const std::vector<T>& list) {
        return static_cast<int>(list.size()) - 1;
    }
    template <class T>
    static T LastElement(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }
    template <class T>
    static T FirstElement(const std::vector<T>& list) {
        return list.empty() ? T{} : list.front();
    }
    template <class T, class Match>
    static bool Contain(const std::vector<T>& list, Match&& match) {
        return std::any_of(list.begin(), list.end(), match);
    }
    // The values of a map in its order.
    template <class Map>
    static auto ValueList(const Map& dict) {
        std::vector<typename Map::mapped_type> out;
        for (const auto& [key, value] : dict) out.push_back(value);
        return out;
    }
    // A queue's elements front to back; the queue is unchanged.
    template <class T>
    static std::vector<T> ValueList(const std::queue<T>& queue) {
        std::queue<T> copy = queue;
        std::vector<T> out;
        for (; !copy.empty(); copy.pop()) out.push_back(copy.front());
        return out;
    }
    template <class Map>
    static auto KeyHashset(const Map& dict) {
        std::unordered_set<typename Map::key_type> out;
        for (const auto& [key, value] : dict) out.insert(key);
        return out;
    }
    // Element 0 at the front.
    template <class T>
    static std::queue<T> ToQueue(const std::vector<T>& list) {
        return std::queue<T>(std::deque<T>(list.begin(), list.end()));
    }
    template <class T>
    static std::vector<T> ReverseList(const std::vector<T>& list) {
        return std::vector<T>(list.rbegin(), list.rend());
    }
    // Last index down to 0 over the live list. The walker may remove the element
    // just yielded, or any at a higher index, while it walks.
    template <class T>
    static LazySequence<T> ReverseEnumerable(const std::vector<T>& list) {
        return LazySequence<T>([&list] {
            auto i = std::make_shared<int>(-2);  // -2: not started
            return [&list, i](T& out) {
                if (*i == -2) *i = static_cast<int>(list.size()) - 1;
                if (*i < 0 || *i >= static_cast<int>(list.size())) return false;
                out = list[static_cast<size_t>((*i)--)];
                return true;
            };
        });
    }

    template <class T>
    static int RandomIndex(const std::vector<T>& list) {
        return list.empty() ? 0 : Random::Range(0, static_cast<int>(list.size()));
    }
    // No draw is made for an empty list.
    template <class T>
    static T RandomElement(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static T PopRandomElement(std::vector<T>& list) {
        if (list.empty()) return T{};
        auto it = list.begin() + Random::Range(0, static_cast<int>(list.size()));
        T picked = std::move(*it);
        list.erase(it);
        return picked;
    }
    // Uniform among the matching elements; the default when none matches.
    template <class T, class Predicate>
    static T RandomElement(const std::vector<T>& list, Predicate&& predict) {
        for (const T& item : Shuffle(list)) {
            if (predict(item)) return item;
        }
        return T{};
    }

    // 0..n-1 in random order (Fisher-Yates). Negative n throws std::length_error.
    static std::vector<int> Shuffle(int n) {
        if (n < 0) throw std::length_error("Shuffle of a negative count");
        std::vector<int> a(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) a[static_cast<size_t>(k)] = k;
        for (int i = n - 1; i >= 1; --i)
            std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(Random::Range(0, i + 1))]);
        return a;
    }
    // Lazy: the permutation is drawn at the first step, for the count then; each
    // step reads the live list.
    template <class T>
    static LazySequence<T> Shuffle(const std::vector<T>& list) {
        return LazySequence<T>([&list] {
            auto order = std::make_shared<std::vector<int>>();
            auto k = std::make_shared<size_t>(0);
            auto started = std::make_shared<bool>(false);
            return [&list, order, k, started](T& out) {
                if (!*started) {
                    *started = true;
                    *order = Shuffle(static_cast<int>(list.size()));
                }
                if (*k >= order->size()) return false;
                out = list[static_cast<size_t>((*order)[(*k)++])];
                return true;
            };
        });
    }
    // A new list in random order; list is unchanged.
    template <class T>
    static std::vector<T> Mix(const std::vector<T>& list) {
        std::vector<T> out;
        for (int i : Shuffle(static_cast<int>(list.size()))) out.push_back(list[static_cast<size_t>(i)]);
        return out;
    }
    // Lazy: exactly count elements in shuffled passes; repeats only across passes.
    template <class T>
    static LazySequence<T> IERandomElements(const std::vector<T>& list, int count) {
        return PassedDraw(list, count, [](const T&) { return true; });
    }
    template <class T>
    static std::vector<T> RandomElements(const std::vector<T>& list, int count) {
        std::vector<T> out;
        for (const T& item : IERandomElements(list, count)) out.push_back(item);
        return out;
    }
    // Lazy: up to count matching elements in shuffled passes; ends after a pass
    // that found nothing.
    template <class T, class Predicate>
    static LazySequence<T> RandomElements(const std::vector<T>& list, int count, Predicate predict) {
        return PassedDraw(list, count, std::function<bool(const T&)>(std::move(predict)));
    }

private:
    template <class T, class Predicate>
    static LazySequence<T> PassedDraw(const std::vector<T>& list, int count, Predicate predict) {
        return LazySequence<T>([&list, count, predict] {
            struct Walk {
                int remaining;
                std::vector<int> order;
                size_t k = 0;
                bool foundInPass = false;
                bool started = false;
            };
            auto w = std::make_shared<Walk>(Walk{count, {}});
            return [&list, w, predict](T& out) {
                while (w->remaining >= 1 && !list.empty()) {
                    if (!w->started || w->k >= w->order.size()) {
                        if (w->started && !w->foundInPass) return false;
                        w->started = true;
                        w->order = Shuffle(static_cast<int>(list.size()));
                        w->k = 0;
                        w->foundInPass = false;
                    }
                    const T& item = list[static_cast<size_t>(w->order[w->k++])];
                    if (predict(item)) {
                        w->foundInPass = true;
                        --w->remaining;
                        out = item;
                        return true;
                    }
                }
                return false;
            };
        });
    }
};

}  // namespace clackrun
