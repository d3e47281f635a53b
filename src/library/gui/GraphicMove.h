#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"
#include "library/gui/BaseGraphicAnim.h"

namespace clackrun {

struct MoveConfigs : GraphicAnimConfigs {
    static void Describe(Type<MoveConfigs>& type) {
        type.Base<GraphicAnimConfigs>().Field("AnchorPosition", &MoveConfigs::AnchorPosition);
    }
    glm::vec2 AnchorPosition{0};  // canvas units
};

// Moves its own UI element's anchored position, after delayPlay.
class GraphicMove final : public GraphicAnim<MoveConfigs> {
public:
    static void Describe(Type<GraphicMove>& type) { type.Base<GraphicAnim<MoveConfigs>>(); }

    void OnCreate() override;
    void PlayAnimation(GraphicState state, std::function<void()> finish) override;
    void KillAnimation() override { moveTween.Kill(); }
    void ApplyConfigs(const MoveConfigs& config) override;

private:
    RectTransform& Target();

    Ref<RectTransform> target;
    Tween moveTween;  // the pending delay, then the move
};

}  // namespace clackrun
