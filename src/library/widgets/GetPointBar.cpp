/*
 * Get checks its input and starts IEGet, which launches the whole burst in one pass and then waits
 * on a shared counter. Each icon's arrival callback lowers that counter, so the routine and the
 * flights meet only there. The stagger comes from longer flight times, not from delayed starts.
 */
#include "GetPointBar.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "library/core/PoolObjects.h"

namespace clackrun {

void GetPointBar::Describe(Type<GetPointBar>& type) {
    type.Base<Component>()
        .Field("target", &GetPointBar::target)
        .Field("scaleTarget", &GetPointBar::scaleTarget)
        .Field("iconTemplate", &GetPointBar::iconTemplate)
        .Field("timeIncrease", &GetPointBar::timeIncrease)
        .Field("totalTimeRoot", &GetPointBar::totalTimeRoot);
}

void GetPointBar::Get(int quantities, Vec3 position, std::function<void()> stepFinish, std::function<void()> finish) {
    // With a quantity of zero or less no template is needed: no icon is spawned and the routine
    // goes straight to finish. When the template is missing, neither callback runs.
    if (quantities > 0 && !iconTemplate) {
        Log::Error("[GetPointBar] Icon template is missing.");
        return;
    }
    StartRoutine(IEGet(quantities, position, std::move(stepFinish), std::move(finish)));
}

Routine GetPointBar::IEGet(int quantities, Vec3 position, std::function<void()> stepFinish,
                           std::function<void()> finish) {
    // Shared with the icons, which may land after this routine has died.
    auto pending = std::make_shared<int>(quantities);
    Ref<GetPointBar> self(*this);
    for (int i = 0; i < quantities; ++i) {
        JumpIcon& icon = CreateIcon(position);
        // With the default timings, icon 0 takes 1 s and icon 3 takes 1 + 0.15 * 3 = 1.45 s. The
        // random share r then splits that time between hop and flight, so r = 0.4 gives 0.58 s and
        // 0.87 s.
        float total = totalTimeRoot + timeIncrease * static_cast<float>(i);
        float r = Random::Range(0.4f, 0.6f);
        // Read once per icon, so a target that moves later is not followed. Without a target the
        // icon returns to its start.
        Vec3 targetPos = target ? target->GetTransform().Position() : position;
        Ref<JumpIcon> iconRef(icon);
        icon.JumpMove(position, targetPos, r * total, total - r * total, [pending, stepFinish, iconRef, self] {
            // The counter drops before anything else, so the wait below ends even if the icon or
            // the bar is already gone.
            --*pending;
            if (stepFinish) stepFinish();
            if (JumpIcon* landed = iconRef.Get()) landed->Recycle();
            if (GetPointBar* bar = self.Get()) bar->DestinationSpring();
        });
    }
    auto done = [pending] { return *pending <= 0; };
    co_await Wait::Until(done);
    if (finish) finish();
}

void GetPointBar::DestinationSpring() {
    if (!scaleTarget) return;
    // Arrivals 0.15 s apart overlap this 0.3 s sequence, so the old one is killed before the scale
    // is reset. Otherwise both would write the same scale.
    iconSeq.Kill();
    scaleTarget->SetLocalScale(Vec3(1));
    iconSeq = Tweens::Sequence();
    iconSeq.Insert(0, Tweens::Scale(*scaleTarget, Vec3(1.3f), 0.1f))
        .Insert(0.1f, Tweens::Scale(*scaleTarget, Vec3(1), 0.2f))
        .SetUpdate(true);
}

JumpIcon& GetPointBar::CreateIcon(Vec3 pos) {
    JumpIcon& icon = PoolObjects::Ins()->Spawn(*iconTemplate);
    icon.Owner().SetActive(true);
    icon.GetTransform().SetParent(&GetTransform(), true);
    icon.GetTransform().SetLocalScale(Vec3(1));
    icon.GetTransform().SetPosition(pos);
    // Stays zero when there is no target or it has no RectTransform.
    glm::vec2 size(0);
    if (target) {
        if (auto* rect = target->Owner().GetComponent<RectTransform>()) size = rect->Size();
    }
    if (auto* rect = icon.Owner().GetComponent<RectTransform>()) rect->SetSizeDelta(size);
    icon.SetIcon(target ? target->sprite : Ref<Sprite>(), true);
    // Must follow SetIcon, whose native sizing would otherwise override the target's size.
    icon.SetSize(size);
    return icon;
}

}  // namespace clackrun
