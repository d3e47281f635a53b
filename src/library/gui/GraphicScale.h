#pragma once
#include <glm/vec3.hpp>

#include "library/gui/BaseGraphicAnim.h"

namespace clackrun {

struct ScaleConfigs : GraphicAnimConfigs {
    static void Describe(Type<ScaleConfigs>& type) {
        type.Base<GraphicAnimConfigs>().Field("Scale", &ScaleConfigs::Scale);
    }
    glm::vec3 Scale{0};
};

// Scales its own object, after delayPlay. With mustWait clear it reports its
// end at once, so the screen need not wait for it.
class GraphicScale final : public GraphicAnim<ScaleConfigs> {
public:
    static void Describe(Type<GraphicScale>& type) { type.Base<GraphicAnim<ScaleConfigs>>(); }

    void PlayAnimation(GraphicState state, std::function<void()> finish) override;
    void KillAnimation() override { doingTween.Kill(); }
    void ApplyConfigs(const ScaleConfigs& config) override;

private:
    Tween doingTween;
};

}  // namespace clackrun
