#pragma once
// Overrides the sizes a layout group reads from an element; a negative value
// leaves that size to the element itself.
#include "engine/scene/Component.h"

namespace clackrun {

class LayoutElement final : public Component {
public:
    static void Describe(Type<LayoutElement>& type);

    bool ignoreLayout = false;  // the group skips it and leaves it where it is
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;  // canvas units
    float preferredHeight = -1;
    float flexibleWidth = -1;  // share of spare room, relative to siblings
    float flexibleHeight = -1;
};

}  // namespace clackrun
