#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// Two values kept together; as a range, First is the minimum.
template <class K, class T>
struct Pair {
    K First{};
    T Second{};

    static void Describe(Type<Pair>& type) { type.Field("First", &Pair::First).Field("Second", &Pair::Second); }
    friend bool operator==(const Pair&, const Pair&) = default;
};

}  // namespace clackrun
