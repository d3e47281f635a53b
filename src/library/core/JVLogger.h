#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace clackrun {

// Writes one colour-tagged information line: "<color=#RRGGBB>content</color>".
// Alpha is not written.
class JVLogger final : public Component {
public:
    static void Describe(Type<JVLogger>& type) { type.Base<Component>(); }
    static void Log(std::string_view content, Color color);
};

}  // namespace clackrun
