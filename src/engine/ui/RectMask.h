#pragma once
// Clips what is drawn below it to its rectangle, and keeps touches outside the
// rectangle from reaching what lies below it (a scroll view's viewport).
#include "engine/scene/Component.h"

namespace clackrun {

class RectMask final : public Component {
public:
    static void Describe(Type<RectMask>& type);
    void OnCreate() override;
};

}  // namespace clackrun
