#pragma once
// The folder that holds the player's files (prefs.db, game.log, ...), and the
// lock that keeps a second running game off it. The lock lives as long as the
// DataFolder object; the operating system drops it if the process dies.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace clackrun {

class DataFolder {
public:
    // Name of the lock file inside the folder.
    static constexpr std::string_view kLockFileName = ".lock";

    // The folder to use: the --data-dir option when given, else
    // $XDG_DATA_HOME/clackrun, else $HOME/.local/share/clackrun. Empty when
    // none of them is set. Relative XDG paths are ignored, as the XDG rules say.
    static std::filesystem::path Resolve(std::string_view dataDirOption);
    static std::filesystem::path Resolve(std::string_view dataDirOption, const char* xdgDataHome, const char* home);

    // Creates the folder (and its parents) and takes its lock. On failure returns
    // null and sets error to one line for the player, e.g. that another game
    // is already running on the folder. A folder that can be read but not
    // written opens all the same, not Writable.
    static std::unique_ptr<DataFolder> Open(const std::filesystem::path& folder, std::string& error);

    ~DataFolder();  // releases the lock
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File(std::string_view name) const { return path_ / name; }
    bool Writable() const { return writable_; }

private:
    DataFolder(std::filesystem::path path, int lockFd, bool writable)
        : path_(std::move(path)), lockFd_(lockFd), writable_(writable) {}

    std::filesystem::path path_;
    int lockFd_ = -1;
    bool writable_ = true;
};

}  // namespace clackrun
