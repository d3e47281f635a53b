/*
 * Changes what an object shows by three means: tweens for sprite alpha and colour, a per-frame
 * step for texture scroll, and a timed routine for label text. Apart from the fader, whose sprite
 * is a described field, the classes find their targets on their own object in OnCreate, which must
 * run before Play can show anything. Stop differs by class: the fader and the colour cycle return
 * to a set look, while the scroll and the text stay as they are.
 */
#include "GraphicAnims.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "library/extensions/CanvasUIExtension.h"

namespace clackrun {

void FadingSpriteRenderer::Describe(Type<FadingSpriteRenderer>& type) {
    type.Base<LoopingAnim>()
        .Field("mainSR", &FadingSpriteRenderer::mainSR)
        .Field("timeDo", &FadingSpriteRenderer::timeDo)
        .Field("timeDo2", &FadingSpriteRenderer::timeDo2)
        .Field("fadeFull", &FadingSpriteRenderer::fadeFull)
        .Field("fade", &FadingSpriteRenderer::fade)
        .Field("loop", &FadingSpriteRenderer::loop);
}

void FadingSpriteRenderer::Play() {
    if (!mainSR) return;
    // The tween callbacks outlive this call, so they capture a Ref and test it on each use instead
    // of holding a bare pointer to a sprite that may be gone.
    Ref<SpriteRenderer> sprite = mainSR;
    CanvasUIExtension::SetAlpha(*sprite, fade);
    auto alphaTo = [sprite](float alpha, float duration) {
        return Tweens::To([sprite] { return sprite ? sprite->color.a : 0.0f; },
                          [sprite](float a) {
                              if (sprite) CanvasUIExtension::SetAlpha(*sprite, a);
                          },
                          alpha, duration)
            .SetEase(Ease::InOutSine)
            .SetTarget(*sprite);
    };
    // One round goes up and back, so with the defaults alpha runs 0.5 to 1 to 0.5 in 2 s. A finite
    // run therefore ends at fade, not fadeFull.
    Tweens::Sequence()
        .Append(alphaTo(fadeFull, timeDo))
        .Append(alphaTo(fade, timeDo2))
        .SetLoops(loop < 0 ? -1 : std::max(loop, 1))
        .SetUpdate(true)
        .SetId(InstanceId())
        .SetTarget(*sprite);
}

void FadingSpriteRenderer::Stop() {
    // Finds the sequence by the id Play gave it, and ends it before the alpha is set so that it
    // cannot overwrite fadeFull.
    Tweens::Kill(TweenId(InstanceId()));
    if (mainSR) CanvasUIExtension::SetAlpha(*mainSR, fadeFull);
}

void ColoringAnim::Describe(Type<ColoringAnim>& type) {
    type.Base<LoopingAnim>().Field("timeDo", &ColoringAnim::timeDo).Field("colors", &ColoringAnim::colors);
}

void ColoringAnim::OnCreate() {
    spriteRenderer = Owner().GetComponent<SpriteRenderer>();
    if (!spriteRenderer) image = Owner().GetComponent<Image>();
}

std::string ColoringAnim::ID() const {
    return "ColoringAnim" + std::to_string(InstanceId());
}

void ColoringAnim::Play() {
    // Clears the previous cycle so that two routines never tween the same colour, and puts the
    // first colour on show.
    Stop();
    StartRoutine(IEColor());
}

void ColoringAnim::Stop() {
    // The tween runs apart from the routine, so both have to end: a live tween would overwrite the
    // colour set below, and a live routine would start the next one.
    Tweens::Kill(TweenId(ID()));
    StopAllRoutines();
    if (colors.empty()) return;
    if (image) image->SetColor(colors.front().ToVec4());
    if (spriteRenderer) spriteRenderer->color = colors.front();
}

Routine ColoringAnim::IEColor() {
    // Nothing to cycle through: the routine ends rather than spin.
    if (colors.empty()) co_return;
    while (true) {
        for (size_t i = 0; i < colors.size(); ++i) {
            // After Play the first colour is already showing, so the first step only holds it.
            // With red, green and timeDo 1, red holds for about 1 s, green is reached at about 2 s
            // and red again at about 3 s.
            Vec4 target = colors[i].ToVec4();
            Tween tween;
            if (Ref<SpriteRenderer> sprite = spriteRenderer) {
                tween = Tweens::To([sprite] { return sprite ? sprite->color.ToVec4() : Vec4(0); },
                                   [sprite](Vec4 c) {
                                       if (sprite) sprite->color = {c.r, c.g, c.b, c.a};
                                   },
                                   target, timeDo)
                            .SetTarget(*sprite);
            } else if (Ref<Image> picture = image) {
                tween = Tweens::To([picture] { return picture ? picture->Color() : Vec4(0); },
                                   [picture](Vec4 c) {
                                       if (picture) picture->SetColor(c);
                                   },
                                   target, timeDo)
                            .SetTarget(*picture);
            } else {
                // With neither target present, this wait hands control back each frame; without it
                // the endless loop would never yield.
                co_await Wait::NextFrame();
                continue;
            }
            tween.SetEase(Ease::Linear).SetId(ID());
            auto done = [tween] { return !tween.IsActive(); };
            co_await Wait::Until(done);
        }
    }
}

void MaterialOffsetAnim::Describe(Type<MaterialOffsetAnim>& type) {
    type.Base<LoopingAnim>().Field("deltaSpeed", &MaterialOffsetAnim::deltaSpeed);
}

void MaterialOffsetAnim::OnCreate() {
    render = Owner().GetComponent<MeshRenderer>();
}

void MaterialOffsetAnim::OnFrame() {
    if (!isPlaying) return;
    // The offset is kept across Stop, so Play resumes the scroll where it paused. At a speed of
    // (0.5, 0), two seconds add (1, 0).
    offset += deltaSpeed * Time::Delta();
    if (!render) return;
    render->Properties().SetVector(kOffsetProperty, Vec4(offset, 0, 0));
    render->ApplyOverrides();
}

void LoadingTextAnim::Describe(Type<LoadingTextAnim>& type) {
    type.Base<LoopingAnim>()
        .Field("prefix", &LoadingTextAnim::prefix)
        .Field("pattern", &LoadingTextAnim::pattern)
        .Field("loop", &LoadingTextAnim::loop)
        .Field("time", &LoadingTextAnim::time);
}

void LoadingTextAnim::OnCreate() {
    mainText = Owner().GetComponent<Text>();
    textUGUI = Owner().GetComponent<WorldText>();
}

void LoadingTextAnim::SetText(const std::string& text) {
    if (mainText) mainText->SetText(text);
    if (textUGUI) textUGUI->text = text;
}

void LoadingTextAnim::Play() {
    // Ends the earlier routine so that only one writes the labels; the new one starts again from
    // the bare prefix.
    StopRoutine(IEAnimation);
    IEAnimation = StartRoutine(IEDots());
}

void LoadingTextAnim::Stop() {
    StopRoutine(IEAnimation);
}

Routine LoadingTextAnim::IEDots() {
    // The loop count is read once per Play, while prefix, pattern and time are read on each step,
    // so changes to those show without a restart.
    int most = std::max(loop, 0);
    int i = 0;
    while (true) {
        std::string text = prefix;
        for (int k = 0; k < i; ++k) text += pattern;
        SetText(text);
        co_await Wait::RealSeconds(time);
        // With loop 3, i runs 0, 1, 2, 3 and then 0 again: four texts from "Loading" to
        // "Loading...", a 2 s round at the default time.
        if (++i > most) i = 0;
    }
}

}  // namespace clackrun
