/*
 * Sends log lines to stderr and to the registered sinks, which share one process-wide state. Write
 * goes to stderr first, then hands one LogLine to a copy of the sink list, with a flag that stops
 * sinks from starting a second round. LogCapture is a sink for as long as it lives: its
 * constructor registers it and its destructor removes it.
 */
#include "Log.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

namespace clackrun {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool toStderr = true;
    bool writing = false;  // a sink that logs must not recurse for ever
};

// Built on first use, so logging already works while other files' static objects are being
// constructed.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    s.sinks.push_back({s.nextId, std::move(sink)});
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetStderr(bool enabled) {
    State().toStderr = enabled;
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    auto& s = State();
    if (s.toStderr) {
        std::fprintf(stderr, "%s: %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    // A line logged from inside a sink still reaches stderr, but no sink.
    if (s.writing) return;
    s.writing = true;
    LogLine line{level, std::string(text), context};
    // Copy: a sink may add or remove sinks.
    auto sinks = s.sinks;
    for (auto& entry : sinks) {
        try {
            // A throwing sink must not keep the line from the others or leave the writing flag
            // set, which would silence all sinks from then on.
            entry.sink(line);
        } catch (...) {
        }
    }
    s.writing = false;
}

LogCapture::LogCapture() {
    // The context is dropped because it is valid only during the call, while these lines are kept.
    // The sink holds this, so the object must stay where it is.
    sink_ = Log::AddSink([this](const LogLine& line) { lines_.push_back({line.level, line.text, nullptr}); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

std::vector<LogLine> LogCapture::Take() {
    return std::exchange(lines_, {});
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

void ReportHandlerError(const char* where) {
    try {
        // Rethrows the current exception to learn its type; with none in flight this ends the
        // program.
        throw;
    } catch (const std::exception& e) {
        Log::Error("Exception in {}: {}", where, e.what());
    } catch (...) {
        Log::Error("Exception in {}", where);
    }
}

}  // namespace clackrun
