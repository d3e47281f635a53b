#pragma once
#include <cstdint>

namespace clackrun {

// What a pointer (a finger, or the mouse as finger 0) did.
enum class PointerPhase : uint8_t { Down, Move, Up, Cancel };

}  // namespace clackrun
