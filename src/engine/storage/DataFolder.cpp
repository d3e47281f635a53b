/*
 * Picks the data folder, creates it when needed and holds an flock on a file inside it. Resolve
 * only computes a path; Open does the work on disk and returns either an object that owns the lock
 * descriptor or null with an error text. If the lock file cannot be opened for writing, Open tries
 * to go on in a read-only mode.
 */
#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace clackrun {

namespace fs = std::filesystem;

fs::path DataFolder::Resolve(std::string_view dataDirOption) {
    return Resolve(dataDirOption, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

fs::path DataFolder::Resolve(std::string_view dataDirOption, const char* xdgDataHome, const char* home) {
    if (!dataDirOption.empty()) return fs::path(dataDirOption);
    // A relative value such as "data" is skipped and HOME is tried next.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "clackrun";
    if (home && *home) return fs::path(home) / ".local" / "share" / "clackrun";
    return {};
}

std::unique_ptr<DataFolder> DataFolder::Open(const fs::path& folder, std::string& error) {
    if (folder.empty()) {
        error = "no data folder: give --data-dir, or set XDG_DATA_HOME or HOME";
        return nullptr;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        error = fmt::format("cannot make the data folder {}: {}", folder.string(),
                            ec ? ec.message() : "it exists and is not a folder");
        return nullptr;
    }
    fs::path lockPath = folder / kLockFileName;
    // O_CLOEXEC keeps the descriptor out of programs started with exec, which would otherwise
    // share the open file and keep the lock alive.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    bool writable = true;
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A folder the game may only read: its files still give the player's
        // progress. A lock file already there still keeps a second game off.
        writable = false;
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        // With no lock file to open and no right to create one, the object carries descriptor -1
        // and holds no lock.
        if (fd < 0 && errno == ENOENT) return std::unique_ptr<DataFolder>(new DataFolder(folder, -1, false));
    }
    if (fd < 0) {
        error = fmt::format("cannot open {}: {}", lockPath.string(), std::strerror(errno));
        return nullptr;
    }
    // flock belongs to this open file, so a second Open in the same process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved first because close may overwrite it.
        int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            error = fmt::format("another game is already running on the data folder {}", folder.string());
        } else {
            error = fmt::format("cannot lock the data folder {}: {}", folder.string(), std::strerror(why));
        }
        return nullptr;
    }
    return std::unique_ptr<DataFolder>(new DataFolder(folder, fd, writable));
}

DataFolder::~DataFolder() {
    // Closing the descriptor releases the flock.
    if (lockFd_ >= 0) ::close(lockFd_);
}

}  // namespace clackrun
