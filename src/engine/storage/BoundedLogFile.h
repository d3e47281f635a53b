#pragma once
// A text file that lines are appended to (game.log, analytics.jsonl, ...),
// kept bounded: a line that would take it past the limit first moves the file
// to "<name>.1", replacing any older one, and starts it afresh. So at most
// about twice the limit is on disk. Lines go straight to the file, unbuffered,
// so a crash loses at most the line being written.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace clackrun {

class BoundedLogFile {
public:
    // Default limit of one file, bytes.
    static constexpr uint64_t kDefaultMaxBytes = 1024 * 1024;

    BoundedLogFile() = default;
    // Opens for appending, creating the file; see IsOpen.
    explicit BoundedLogFile(std::filesystem::path path, uint64_t maxBytes = kDefaultMaxBytes);
    ~BoundedLogFile();
    BoundedLogFile(const BoundedLogFile&) = delete;
    BoundedLogFile& operator=(const BoundedLogFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const std::filesystem::path& Path() const { return path_; }

    // Appends the text and a newline. False when the file could not be written.
    bool AppendLine(std::string_view line);

private:
    bool Reopen();
    void Roll();

    std::filesystem::path path_;
    uint64_t maxBytes_ = kDefaultMaxBytes;
    uint64_t size_ = 0;  // bytes in the current file
    int fd_ = -1;
};

}  // namespace clackrun
