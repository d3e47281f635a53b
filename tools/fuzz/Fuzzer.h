#pragma once
// A deterministic fuzzing run: input i of a run with seed s is always the same
// text, so a fault found once is found again by its number. A watchdog thread
// stops the process when one input runs past the hang limit; before the
// process dies of a hang, a signal or a sanitizer report, the input in hand is
// written to the fault folder for the regression case.
#include <cstdint>
#include <filesystem>
#include <string>

#include "Targets.h"

namespace clackrun::fuzz {

struct RunOptions {
    uint64_t seed = 1;
    uint64_t inputs = 1000;
    double seconds = 0;                 // stop early at this much wall time; 0: no limit
    double hangSeconds = 10;            // one input running longer is a hang
    std::filesystem::path faultFolder;  // where the input of a fault goes; empty: nowhere
};

struct RunResult {
    uint64_t inputs = 0;        // inputs run
    uint64_t rejected = 0;      // inputs the reader refused cleanly (not faults)
    double slowestSeconds = 0;  // the longest single input
    uint64_t slowestInput = 0;  // its number
    std::string fault;          // the first broken promise; empty when none
    uint64_t faultInput = 0;
};

// The text input `index` of a run with `seed` feeds the target.
std::string MakeInput(const Target& target, uint64_t seed, uint64_t index);

RunResult Run(const Target& target, const RunOptions& options);

}  // namespace clackrun::fuzz
