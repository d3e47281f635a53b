#pragma once
// Sizes its own rectangle to what its content wants: the preferred size of the
// layout group or label on the same object. Applied with the layout pass.
#include "engine/scene/Component.h"

namespace clackrun {

enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Component {
public:
    static void Describe(Type<ContentSizeFitter>& type);
    void Apply();

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace clackrun
