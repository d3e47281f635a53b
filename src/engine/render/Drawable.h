#pragma once
// Base of the components that put something on screen (mesh renderers, trails,
// sprites, world text), so game code can find "every renderer under an object"
// by one class and ask where each one is.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Drawable : public Component {
public:
    static void Describe(Type<Drawable>& type) { type.Base<Component>(); }

    // The box of what it draws, in world space, as it stands now.
    virtual Bounds WorldBounds() const = 0;
};

}  // namespace clackrun
