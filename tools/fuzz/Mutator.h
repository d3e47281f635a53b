#pragma once
// The input maker of the fuzzer: takes a seed text and bends it, the same way
// for the same number every time. Byte changes (flip, set, insert, erase,
// repeat, cut), splices of another seed, tokens that parsers stumble on
// (quotes, brackets, edge numbers, separators) and deep nesting; and, for
// JSON seeds, changes of one value that leave the document JSON.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace clackrun::fuzz {

class Mutator {
public:
    // Inputs grow no longer than this, bytes.
    static constexpr size_t kMaxSize = 64 * 1024;

    explicit Mutator(uint64_t seed) : state_(seed) {}

    uint64_t Next();
    // A number in [0, n); 0 for n == 0.
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }

    // One to four changes of a seed picked from seeds.
    std::string Make(const std::vector<std::string>& seeds);

private:
    void Change(std::string& text, const std::vector<std::string>& seeds);
    bool ChangeStructure(std::string& text);
    nlohmann::json AnyValue(int depth);

    uint64_t state_;
};

}  // namespace clackrun::fuzz
