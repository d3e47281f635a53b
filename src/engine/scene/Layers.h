#pragma once
// The project's object layers, named once here. Content writes an object's
// layer as its number; code that must not hard-code a number asks by name.
// Layer masks are bit sets of these numbers.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace clackrun {

struct Layers {
    static constexpr int Default = 0;
    static constexpr int Player = 8;         // the player's root
    static constexpr int Pads = 9;           // treadmills, podiums, bonus pads, stands
    static constexpr int Keycaps = 10;       // the pressable floor keys
    static constexpr int WorldButtons = 11;  // world-space buttons and portal gates
    static constexpr int Movers = 12;        // moving obstacles' solid parts; left out of the navigation bake
    static constexpr int ClimbWalls = 13;
    static constexpr int Scenery = 14;  // solid only to bakes that cast at it (the desk keyboards' cases)
    static constexpr int Bots = 15;     // the ambient bots; outside the player's ground and climb masks
    static constexpr int Outline = 20;  // drawn with the outline pass; in no physics mask
    static constexpr int Count = 32;

    // The layer of that name (exact, case-sensitive), or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when it has none or is out of range.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace clackrun
