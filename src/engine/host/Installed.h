#pragma once
// What was installed with the program: a program in <prefix>/bin finds its files in <prefix>/share/clackrun,
// wherever the prefix was put or moved to.
#include <filesystem>

namespace clackrun::Installed {

// <prefix>/share/clackrun/<relative> when it exists; empty when the program runs from a build tree.
std::filesystem::path Find(const std::filesystem::path& relative);

}  // namespace clackrun::Installed
