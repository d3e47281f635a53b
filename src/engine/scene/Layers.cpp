/*
 * Turns layer names into numbers and bit masks and back by searching one small table, so a named
 * layer without a row there can't be found.
 */
#include "Layers.h"

#include <array>
#include <utility>

namespace clackrun {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 10> kNames{{
    {Layers::Default, "Default"},
    {Layers::Player, "Player"},
    {Layers::Pads, "Pads"},
    {Layers::Keycaps, "Keycaps"},
    {Layers::WorldButtons, "WorldButtons"},
    {Layers::Movers, "Movers"},
    {Layers::ClimbWalls, "ClimbWalls"},
    {Layers::Scenery, "Scenery"},
    {Layers::Bots, "Bots"},
    {Layers::Outline, "Outline"},
}};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    for (const auto& [layer, n] : kNames)
        if (n == name) return layer;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    for (const auto& [l, n] : kNames)
        if (l == layer) return n;
    return {};
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Player is 8 and Pads is 9, so asking for both gives 0x300. The range check drops the -1
        // of an unknown name, since shifting by it is undefined.
        if (layer >= 0 && layer < Count) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace clackrun
