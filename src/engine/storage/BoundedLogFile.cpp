/*
 * Keeps an open descriptor and a running byte count together, so the limit is checked without
 * asking the file system for each line. Reopen sets both, and AppendLine adds to the count once a
 * line is fully written. If an open failed, the next AppendLine tries again.
 */
#include "engine/storage/BoundedLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace clackrun {

BoundedLogFile::BoundedLogFile(std::filesystem::path path, uint64_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {
    Reopen();
}

BoundedLogFile::~BoundedLogFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool BoundedLogFile::Reopen() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    struct stat st {};
    size_ = fd_ >= 0 && ::fstat(fd_, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    return fd_ >= 0;
}

void BoundedLogFile::Roll() {
    std::filesystem::path old = path_;
    old += ".1";
    std::error_code ec;
    std::filesystem::rename(path_, old, ec);
    Reopen();
}

bool BoundedLogFile::AppendLine(std::string_view line) {
    if (fd_ < 0 && !Reopen()) return false;
    std::string text;
    // The newline counts too: with a limit of 100 and 95 bytes in the file, 4 characters fit
    // exactly and 5 roll the file first.
    text.reserve(line.size() + 1);
    text.append(line).push_back('\n');
    // A single line longer than the limit still goes in, alone in its file.
    if (size_ > 0 && size_ + text.size() > maxBytes_) Roll();
    if (fd_ < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0) {
            // The call was interrupted before any byte was written, so the same remainder is tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    size_ += text.size();
    return true;
}

}  // namespace clackrun
