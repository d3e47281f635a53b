#pragma once
// One element's show and hide animation on a screen. Each play jumps to the
// opposite state's setting, then tweens to the requested one in real time, so
// screens animate while game time is stopped. An element holds at most one
// tween or pending delay; killing it means its finish is never called.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace clackrun {

enum class GraphicState { Visible = 0, Hidden = 1 };

class BaseGraphicAnim : public Component {
public:
    static void Describe(Type<BaseGraphicAnim>& type);

    virtual void PlayAnimation(GraphicState state, std::function<void()> finish) = 0;
    virtual void KillAnimation() = 0;
    // Jumps to the state's setting without a tween.
    virtual void SetState(GraphicState state) = 0;

    bool ControlByGUIAnim = true;  // the screen's GUIAnim collects it
    bool mustWait = true;          // the GUIAnim waits for its end (read by GraphicScale)
};

// The setting of one state: how long and with which curve to get there.
struct GraphicAnimConfigs {
    static void Describe(Type<GraphicAnimConfigs>& type) {
        type.Field("Ease", &GraphicAnimConfigs::Ease).Field("TimeDo", &GraphicAnimConfigs::TimeDo);
    }
    enum Ease Ease = Ease::Unset;
    float TimeDo = 0.5f;  // seconds
};

template <class T>
class GraphicAnim : public BaseGraphicAnim {
public:
    static void Describe(Type<GraphicAnim>& type) {
        type.template Base<BaseGraphicAnim>()
            .Field("delayPlay", &GraphicAnim::delayPlay)
            .Field("visibleConfigs", &GraphicAnim::visibleConfigs)
            .Field("hiddenConfigs", &GraphicAnim::hiddenConfigs);
    }

    void SetState(GraphicState state) override { ApplyConfigs(GetConfigs(state)); }
    virtual void ApplyConfigs(const T& config) = 0;

    const T& GetConfigs(GraphicState state) const {
        return state == GraphicState::Visible ? visibleConfigs : hiddenConfigs;
    }
    const T& GetOpositeConfigs(GraphicState state) const {
        return state == GraphicState::Visible ? hiddenConfigs : visibleConfigs;
    }

    float delayPlay = 0;  // seconds before tweening (moves and scales)
    T visibleConfigs;
    T hiddenConfigs;

protected:
    // A real-time tween with the config's curve (the tween default when unset).
    static Tween& Shape(Tween& tween, const GraphicAnimConfigs& config) {
        tween.SetUpdate(true);
        if (config.Ease != Ease::Unset) tween.SetEase(config.Ease);
        return tween;
    }
};

}  // namespace clackrun
