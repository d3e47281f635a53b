/*
 * Feeds a target one input after another and keeps the input that broke it. Run installs the death
 * handlers, starts a Watchdog, then for each index takes a text from MakeInput, puts it with a
 * ready-made message into the global inHand, restarts the watchdog's clock and calls the target.
 * Exceptions from the target are caught and the run goes on; a fatal signal, a sanitizer death or
 * a hang ends the process by way of WriteInHand. inHand must be filled before the target runs,
 * since those paths only copy out what is already there.
 */
#include "Fuzzer.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

#include "Mutator.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace clackrun::fuzz {
namespace {

using Clock = std::chrono::steady_clock;

// The input in hand, for the handlers that run as the process dies. Written
// before each input; read only from a signal handler or the watchdog.
struct InHand {
    std::string text;
    std::string file;  // the fault file's path; empty: write none
    std::string label;
    std::atomic<bool> written{false};
};
InHand inHand;

// Signal-safe: open, write, close.
void WriteInHand() {
    // The exchange lets one caller through, so a second death path entered while dying does not
    // write again. The path is tested first, so with nowhere to write the flag stays unset.
    if (inHand.file.empty() || inHand.written.exchange(true)) return;
    int fd = open(inHand.file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    size_t done = 0;
    while (done < inHand.text.size()) {
        ssize_t n = write(fd, inHand.text.data() + done, inHand.text.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    ssize_t ignored = write(STDERR_FILENO, inHand.label.data(), inHand.label.size());
    (void)ignored;
}

void OnFatalSignal(int signal) {
    WriteInHand();
    // With the default action back, the raised signal ends the process, and its parent still sees
    // which signal it was.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(WriteInHand);
#endif
}

// Stops the process when the input in hand runs past the limit.
class Watchdog {
public:
    explicit Watchdog(double limitSeconds) : limit_(limitSeconds) {
        thread_ = std::thread([this] { Watch(); });
    }
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Start() { started_.store(Clock::now().time_since_epoch().count()); }

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        // False means 100 ms passed without done_, so the clock is checked; true ends the thread.
        // A limit of 10 s is noticed between 10 and about 10.1 s.
        while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; })) {
            Clock::duration since = Clock::now().time_since_epoch() - Clock::duration(started_.load());
            if (std::chrono::duration<double>(since).count() > limit_) {
                std::fprintf(stderr, "fuzz: an input ran over %.0f s: a hang\n", limit_);
                WriteInHand();
                // The thread that called Run is still stuck in the target, so an orderly exit is
                // not possible; _Exit skips destructors and exit handlers.
                std::_Exit(3);
            }
        }
    }

    double limit_;
    std::atomic<Clock::rep> started_{Clock::now().time_since_epoch().count()};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace

std::string MakeInput(const Target& target, uint64_t seed, uint64_t index) {
    // Seeds go in once as they are, at the start of every run.
    static const Target* cachedFor = nullptr;
    static std::vector<std::string> seeds;
    if (cachedFor != &target) {
        seeds = target.seeds();
        cachedFor = &target;
    }
    if (index < seeds.size()) return seeds[index];
    // The multiplication keeps runs apart: with a plain seed ^ index, seed 1 input 2 and seed 2
    // input 1 would both start from 3.
    Mutator mutator(seed * 0x100000001b3ull ^ index);
    return mutator.Make(seeds);
}

RunResult Run(const Target& target, const RunOptions& options) {
    InstallHandlers();
    RunResult result;
    Watchdog watchdog(options.hangSeconds);
    if (!options.faultFolder.empty()) {
        std::filesystem::create_directories(options.faultFolder);
        inHand.file = (options.faultFolder / (std::string(target.name) + "-fault.bin")).string();
    }
    Clock::time_point start = Clock::now();
    for (uint64_t i = 0; i < options.inputs; ++i) {
        // Tested between inputs only, so a run can pass its time by the length of one input.
        if (options.seconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() > options.seconds) {
            break;
        }
        inHand.text = MakeInput(target, options.seed, i);
        inHand.label = "fuzz: " + std::string(target.name) + " seed " + std::to_string(options.seed) + " input " +
                       std::to_string(i) + " kept as " + inHand.file + "\n";
        watchdog.Start();
        Clock::time_point begun = Clock::now();
        try {
            if (!target.run(inHand.text)) ++result.rejected;
        } catch (const TargetFault& fault) {
            if (result.fault.empty()) {
                result.fault = fault.what();
                result.faultInput = i;
                WriteInHand();
                // Cleared so that a later crash in this run can still save its input; that write
                // truncates the file and replaces this one.
                inHand.written = false;
            }
        } catch (const std::exception& e) {
            // A reader must refuse bad input, never throw it at the game.
            if (result.fault.empty()) {
                result.fault = std::string("an exception escaped: ") + e.what();
                result.faultInput = i;
                WriteInHand();
                inHand.written = false;
            }
        }
        double took = std::chrono::duration<double>(Clock::now() - begun).count();
        if (took > result.slowestSeconds) {
            result.slowestSeconds = took;
            result.slowestInput = i;
        }
        ++result.inputs;
    }
    inHand.file.clear();
    return result;
}

}  // namespace clackrun::fuzz
