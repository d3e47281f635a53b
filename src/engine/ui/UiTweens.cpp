/*
 * Builds tweens that read and write one value of a UI component through a weak handle. The public
 * functions differ only in the value type and the two small lambdas they pass to Bound, which
 * makes the tween and ties it to its component. The lambdas write through the component's setters
 * instead of assigning the fields they read.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace clackrun::Tweens {
namespace {

// A getter and setter that go quiet once the component is gone.
template <class T, class C, class Get, class Set>
Tween Bound(C& component, T end, float duration, Get get, Set set) {
    // The lambdas outlive this call, so they capture the handle by value; a captured C& would
    // dangle once the component was destroyed.
    Ref<C> ref(component);
    // With the component gone the getter yields T{}, such as 0 for a float, and the setter does
    // nothing.
    Tween tween = To([ref, get]() -> T { return ref ? get(*ref.Get()) : T{}; },
                     [ref, set](T v) {
                         if (C* c = ref.Get()) set(*c, v);
                     },
                     end, duration);
    // The target is what lets Tweens::Kill(component) find this tween.
    return tween.SetTarget(component);
}

}  // namespace

Tween Fade(CanvasGroup& group, float endAlpha, float duration) {
    // Only T is spelled out; the component and lambda types are deduced.
    return Bound<float>(
        group, endAlpha, duration, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float v) { g.SetAlpha(v); });
}

Tween Fade(Graphic& graphic, float endAlpha, float duration) {
    return Bound<float>(
        graphic, endAlpha, duration, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float v) { g.SetAlpha(v); });
}

Tween Color(Graphic& graphic, glm::vec4 endColor, float duration) {
    return Bound<glm::vec4>(
        graphic, endColor, duration, [](Graphic& g) { return g.color; },
        [](Graphic& g, glm::vec4 v) { g.SetColor(v); });
}

Tween FillAmount(Image& image, float endAmount, float duration) {
    return Bound<float>(
        image, endAmount, duration, [](Image& i) { return i.fillAmount; },
        [](Image& i, float v) { i.SetFillAmount(v); });
}

Tween AnchorPos(RectTransform& rect, glm::vec2 endPosition, float duration) {
    return Bound<glm::vec2>(
        rect, endPosition, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); });
}

Tween SizeDelta(RectTransform& rect, glm::vec2 endSize, float duration) {
    return Bound<glm::vec2>(
        rect, endSize, duration, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, glm::vec2 v) { r.SetSizeDelta(v); });
}

}  // namespace clackrun::Tweens
