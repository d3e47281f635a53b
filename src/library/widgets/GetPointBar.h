#pragma once
// A collection bar: Get flies a burst of pooled icons from a point into the
// target image, one after another, and punches the scale target as each lands.
// The burst's routine belongs to the bar; icons already in flight still land
// when the bar is deactivated, but `finish` then never runs.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "library/widgets/JumpIcon.h"

namespace clackrun {

class GetPointBar final : public Component {
public:
    static void Describe(Type<GetPointBar>& type);

    // stepFinish runs on every arrival, finish once after the last; both optional.
    void Get(int quantities, Vec3 position, std::function<void()> stepFinish = {}, std::function<void()> finish = {});
    // Scales the target to 1.3 and back to 1, from 1 each time.
    void DestinationSpring();
    // A pooled icon under the bar at `pos`, sized like the target.
    JumpIcon& CreateIcon(Vec3 pos);

    Ref<Image> target;
    Ref<Transform> scaleTarget;
    Ref<JumpIcon> iconTemplate;
    float timeIncrease = 0.15f;  // seconds more for each later icon
    float totalTimeRoot = 1;     // seconds, the first icon's flight

private:
    Routine IEGet(int quantities, Vec3 position, std::function<void()> stepFinish, std::function<void()> finish);

    Sequence iconSeq;
};

}  // namespace clackrun
