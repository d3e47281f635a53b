#pragma once
// The readers the fuzzer feeds: each takes any bytes, reads them the way the
// game reads that kind of input from outside, and checks what it can of the
// result (a document it accepts writes back and reads again unchanged). A
// target that finds a broken promise throws TargetFault; a crash, undefined
// behaviour or a leak is left to the sanitizers.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace clackrun::fuzz {

class TargetFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Target {
    std::string_view name;
    std::string_view about;
    std::vector<std::string> (*seeds)();  // real texts of the kind, to bend
    bool (*run)(std::string_view input);  // false: the reader refused the input cleanly
};

// save, prefs, bignumber, remote and services, in that order.
const std::vector<Target>& Targets();
// Null for a name that is none of them.
const Target* FindTarget(std::string_view name);

}  // namespace clackrun::fuzz
