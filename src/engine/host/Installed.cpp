/*
 * Reads the /proc/self/exe link and climbs from /opt/g/bin/game to /opt/g before adding
 * share/clackrun; an unreadable link gives an empty path.
 */
#include "Installed.h"

namespace clackrun::Installed {

std::filesystem::path Find(const std::filesystem::path& relative) {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    std::filesystem::path found = program.parent_path().parent_path() / "share" / "clackrun" / relative;
    return std::filesystem::exists(found, ec) ? found : std::filesystem::path{};
}

}  // namespace clackrun::Installed
