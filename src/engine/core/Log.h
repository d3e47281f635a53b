#pragma once
// The engine's log. Lines go to every attached sink: stderr, the data folder's
// game.log, and whatever a tool attaches (the playtest answers, a test's capture).
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace clackrun {

class Object;

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    const Object* context = nullptr;  // the object the line is about; valid only during the call
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    // Returns an id for RemoveSink. Sinks are called in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Writes to stderr unless muted (tests mute it; a quiet tool may too).
    static void SetStderr(bool enabled);

    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
    }
};

// Logs the exception in flight as an error; call it only inside a catch block.
void ReportHandlerError(const char* where);

// Keeps every line written while it lives; for tests and tools.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<LogLine> Take();
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;

private:
    std::vector<LogLine> lines_;
    int sink_ = 0;
};

}  // namespace clackrun
