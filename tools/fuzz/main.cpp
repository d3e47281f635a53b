// Feeds bent inputs to the readers of outside data, target by target, and
// prints what each run saw. Exit 1 when a target broke a promise; a crash,
// hang or sanitizer report ends the process itself, its input kept.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <chrono>

#include "Fuzzer.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    using namespace clackrun::fuzz;
    CLI::App cli("Fuzzes the readers of saves, preferences, numbers, remote values and services.json", "clackrun-fuzz");
    std::vector<std::string> names;
    RunOptions options;
    bool list = false;
    options.faultFolder = "fuzz-faults";
    cli.add_option("--target", names, "a target to run (default: all)");
    cli.add_option("--inputs", options.inputs, "inputs for each target");
    cli.add_option("--seed", options.seed, "the run's seed; the same seed gives the same inputs");
    cli.add_option("--seconds", options.seconds, "stop a target after this much wall time");
    cli.add_option("--hang", options.hangSeconds, "seconds one input may take before it counts as a hang");
    cli.add_option("--faults", options.faultFolder, "folder for the inputs of faults");
    cli.add_flag("--list", list, "list the targets");
    CLI11_PARSE(cli, argc, argv);

    if (list) {
        for (const Target& t : Targets()) fmt::print("{:10} {}\n", t.name, t.about);
        return 0;
    }
    std::vector<const Target*> chosen;
    for (const std::string& name : names) {
        const Target* t = FindTarget(name);
        if (!t) {
            fmt::print(stderr, "clackrun-fuzz: no target '{}' (see --list)\n", name);
            return 2;
        }
        chosen.push_back(t);
    }
    if (chosen.empty()) {
        for (const Target& t : Targets()) chosen.push_back(&t);
    }
    // The readers log every refusal; a million of them would drown the report.
    clackrun::Log::SetStderr(false);

    uint64_t total = 0;
    int faults = 0;
    for (const Target* t : chosen) {
        auto start = std::chrono::steady_clock::now();
        RunResult r = Run(*t, options);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += r.inputs;
        fmt::print("{:10} {:>9} inputs  {:>9} refused  {:7.1f} s  slowest {:.3f} s (input {})\n", t->name, r.inputs,
                   r.rejected, seconds, r.slowestSeconds, r.slowestInput);
        if (!r.fault.empty()) {
            ++faults;
            fmt::print("{:10} FAULT at input {}: {} (kept in {})\n", t->name, r.faultInput, r.fault,
                       options.faultFolder.string());
        }
    }
    fmt::print("{} inputs in all, {} target(s) with a fault\n", total, faults);
    return faults == 0 ? 0 : 1;
}
