/*
 * Carries out the switching behind the togglers and the groups that run them. The switch itself
 * sits in SetState: the base Open and Close call it and report within the same call,
 * OnOffGroupToggler puts a delay in front of it, and TransformToggler tweens to the pose instead
 * of jumping. A target that is unset or gone is passed over. TogglerGroup hands its togglers one
 * counting callback, so each of them has to report exactly once per Open or Close for the group's
 * own finish to arrive.
 */
#include "library/toggler/BaseToggler.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "library/toggler/ToggleSound.h"

namespace clackrun {

void BaseToggler::Describe(Type<BaseToggler>& type) {
    type.Base<Component>().Field("id", &BaseToggler::id);
}

// The state changes before the report, so `finish` already sees the object open.
void BaseToggler::Open(ToggleFinish finish) {
    SetState(true);
    if (finish) finish();
}

void BaseToggler::Close(ToggleFinish finish) {
    SetState(false);
    if (finish) finish();
}

void ActiveToggler::Describe(Type<ActiveToggler>& type) {
    type.Base<BaseToggler>()
        .Field("activeOnOpen", &ActiveToggler::activeOnOpen)
        .Field("openEffect", &ActiveToggler::openEffect);
}

void ActiveToggler::SetState(bool isOpen) {
    // With activeOnOpen false the result flips: opening gives true == false, so the object goes
    // inactive.
    Owner().SetActive(isOpen == activeOnOpen);
}

void ActiveToggler::Open(ToggleFinish finish) {
    Ref<ParticleSystem> effect = openEffect;  // this object may go inactive in SetState
    BaseToggler::Open(std::move(finish));
    if (ParticleSystem* p = effect.Get()) p->Play();
}

void ColliderToggler::Describe(Type<ColliderToggler>& type) {
    type.Base<BaseToggler>()
        .Field("reverse", &ColliderToggler::reverse)
        .Field("colliders", &ColliderToggler::colliders);
}

void ColliderToggler::SetState(bool isOpen) {
    for (Ref<Collider>& c : colliders) {
        // With reverse set, opening gives true != true, which disables the collider, and closing
        // enables it.
        if (Collider* collider = c.Get()) collider->SetEnabled(isOpen != reverse);
    }
}

void LayerToggler::Describe(Type<LayerToggler>& type) {
    type.Base<BaseToggler>().Field("offLayer", &LayerToggler::offLayer).Field("onLayer", &LayerToggler::onLayer);
}

void LayerToggler::SetState(bool isOpen) {
    Owner().SetLayer(isOpen ? onLayer : offLayer);
}

void MaterialToggler::Describe(Type<MaterialToggler>& type) {
    type.Base<BaseToggler>()
        .Field("_renderer", &MaterialToggler::_renderer)
        .Field("offMaterial", &MaterialToggler::offMaterial)
        .Field("onMaterial", &MaterialToggler::onMaterial);
}

void MaterialToggler::SetState(bool isOpen) {
    MeshRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    const std::vector<Ref<Material>>& materials = isOpen ? onMaterial : offMaterial;
    // An empty list or an unset first entry leaves the current material in place.
    if (!materials.empty() && materials.front()) renderer->SetMaterial(materials.front().Get());
}

void OnOffGroupToggler::Describe(Type<OnOffGroupToggler>& type) {
    type.Base<BaseToggler>()
        .Field("onGroup", &OnOffGroupToggler::onGroup)
        .Field("offGroup", &OnOffGroupToggler::offGroup)
        .Field("timeDelay", &OnOffGroupToggler::timeDelay)
        .Field("openEffect", &OnOffGroupToggler::openEffect)
        .Field("openSound", &OnOffGroupToggler::openSound);
}

void OnOffGroupToggler::SetState(bool isOpen) {
    if (SceneObject* group = onGroup.Get()) group->SetActive(isOpen);
    if (SceneObject* group = offGroup.Get()) group->SetActive(!isOpen);
}

// Without a delay the action runs inside this call, so a caller's `finish` can fire before Open or
// Close returns.
void OnOffGroupToggler::AfterDelay(std::function<void()> action) {
    if (timeDelay <= 0) {
        action();
        return;
    }
    // A tween rather than a routine: the wait must outlive this object going inactive.
    Tweens::DelayedCall(timeDelay, std::move(action)).SetUpdate(true).SetTarget(*this);
}

// Pending calls each run in turn. With timeDelay 0.5, an Open at 0 s and a Close at 0.2 s show the
// group at 0.5 s and hide it at 0.7 s.
void OnOffGroupToggler::Open(ToggleFinish finish) {
    AfterDelay([this, finish = std::move(finish)] {
        ToggleSound::Play(openSound.Get());
        SetState(true);
        if (finish) finish();
        if (ParticleSystem* p = openEffect.Get()) p->Play();
    });
}

// Closing waits just as long but plays neither the sound nor the effect.
void OnOffGroupToggler::Close(ToggleFinish finish) {
    AfterDelay([this, finish = std::move(finish)] {
        SetState(false);
        if (finish) finish();
    });
}

void ParticleToggler::Describe(Type<ParticleToggler>& type) {
    type.Base<BaseToggler>().Field("particle", &ParticleToggler::particle).Field("reverse", &ParticleToggler::reverse);
}

void ParticleToggler::SetState(bool isOpen) {
    ParticleSystem* p = particle.Get();
    if (!p) return;
    if (isOpen != reverse) {
        p->Play();
    } else {
        p->Stop();
    }
}

void SpriteToggler::Describe(Type<SpriteToggler>& type) {
    type.Base<BaseToggler>()
        .Field("sRenderer", &SpriteToggler::sRenderer)
        .Field("image", &SpriteToggler::image)
        .Field("off", &SpriteToggler::off)
        .Field("on", &SpriteToggler::on);
}

void SpriteToggler::SetState(bool isOpen) {
    // Unlike the material switch, an unset sprite is assigned too and leaves the image without
    // one.
    if (Image* target = image.Get()) target->sprite = isOpen ? on : off;
}

void GraphicColorToggler::Describe(Type<GraphicColorToggler>& type) {
    type.Base<BaseToggler>()
        .Field("graphic", &GraphicColorToggler::graphic)
        .Field("off", &GraphicColorToggler::off)
        .Field("on", &GraphicColorToggler::on);
}

// Both colours start as all ones, so a toggler left at its defaults sets the same colour either
// way.
void GraphicColorToggler::SetState(bool isOpen) {
    if (Graphic* target = graphic.Get()) target->SetColor(isOpen ? on : off);
}

void TransformConfigs::Describe(Type<TransformConfigs>& type) {
    type.Field("Position", &TransformConfigs::Position)
        .Field("Angle", &TransformConfigs::Angle)
        .Field("Scale", &TransformConfigs::Scale);
}

TransformConfigs TransformConfigs::CopyValueFrom(const Transform& transform) {
    TransformConfigs pose;
    pose.Position = transform.LocalPosition();
    pose.Angle = transform.LocalEulerAngles();
    pose.Scale = transform.LocalScale();
    return pose;
}

// Writes all three parts, so a pose left at its defaults moves the object to its parent's origin,
// unrotated and at scale 1.
void TransformConfigs::PasteValueTo(Transform& transform) const {
    transform.SetLocalPosition(Position);
    transform.SetLocalEulerAngles(Angle);
    transform.SetLocalScale(Scale);
}

void TweenConfigs::Describe(Type<TweenConfigs>& type) {
    type.Field("Ease", &TweenConfigs::Ease)
        .Field("TimeDelay", &TweenConfigs::TimeDelay)
        .Field("TimeDo", &TweenConfigs::TimeDo)
        .Field("SpeedBase", &TweenConfigs::SpeedBase)
        .Field("DisableDoPosition", &TweenConfigs::DisableDoPosition)
        .Field("DisableDoRotate", &TweenConfigs::DisableDoRotate)
        .Field("DisableDoScale", &TweenConfigs::DisableDoScale);
}

void TransformToggler::Describe(Type<TransformToggler>& type) {
    type.Base<BaseToggler>()
        .Field("main", &TransformToggler::main)
        .Field("timeOpen", &TransformToggler::timeOpen)
        .Field("setSpeedBase", &TransformToggler::setSpeedBase)
        .Field("ease", &TransformToggler::ease)
        .Field("closeConfig", &TransformToggler::closeConfig)
        .Field("openConfig", &TransformToggler::openConfig);
}

// Instance 42 gives "toggle_42". StopTweens finds the tweens by this text alone, so a tween
// started without it would escape being stopped.
std::string TransformToggler::ToggleId() const {
    return "toggle_" + std::to_string(InstanceId());
}

void TransformToggler::StopTweens() {
    Tweens::Kill(TweenId(ToggleId()));
}

void TransformToggler::SetState(bool isOpen) {
    // Stopped first, or a tween still running on this object would write over the pasted pose.
    StopTweens();
    (isOpen ? openConfig : closeConfig).PasteValueTo(GetTransform());
}

void TransformToggler::Open(ToggleFinish finish) {
    TweenTo(openConfig, std::move(finish));
}

void TransformToggler::Close(ToggleFinish finish) {
    TweenTo(closeConfig, std::move(finish));
}

// Runs three tweens side by side under one id, so that they are stopped together.
void TransformToggler::TweenTo(const TransformConfigs& pose, ToggleFinish finish) {
    StopTweens();
    Transform* target = main.Get();
    if (!target) {
        // Reports even with nothing to move, so a group waiting for this toggler can still finish.
        if (finish) finish();
        return;
    }
    std::string tag = ToggleId();
    Tween move = Tweens::LocalMove(*target, pose.Position, timeOpen).SetEase(ease).SetId(tag);
    // Only the move reads timeOpen as a speed. At timeOpen 4, a linear move of 2 units takes 0.5
    // s, while the rotation and the scale still take 4 s.
    if (setSpeedBase) move.SetSpeedBased();
    // Tied to the move alone so that it is reported once; the rotation and scale may still be
    // running then.
    if (finish) move.OnComplete(std::move(finish));
    Tweens::LocalRotate(*target, pose.Angle, timeOpen).SetEase(ease).SetId(tag);
    Tweens::Scale(*target, pose.Scale, timeOpen).SetEase(ease).SetId(tag);
}

// `main` may be another object that outlives this toggler, and its tweens would otherwise go on
// moving it.
void TransformToggler::OnDestroy() {
    StopTweens();
}

void TogglerGroup::Describe(Type<TogglerGroup>& type) {
    type.Base<Component>()
        .Field("id", &TogglerGroup::id)
        .Field("outsideGroups", &TogglerGroup::outsideGroups)
        .Field("toggles", &TogglerGroup::toggles)
        .Field("openSound", &TogglerGroup::openSound)
        .Field("closeSound", &TogglerGroup::closeSound)
        .Action("Open", static_cast<void (TogglerGroup::*)()>(&TogglerGroup::Open))
        .Action("SetState", &TogglerGroup::SetState);
}

// Jumps without a sound and without any report.
void TogglerGroup::SetState(bool state) {
    for (Ref<BaseToggler>& t : toggles) {
        if (BaseToggler* toggler = t.Get()) toggler->SetState(state);
    }
}

void TogglerGroup::Open() {
    Open(nullptr);
}

void TogglerGroup::Open(ToggleFinish finish) {
    Run(true, std::move(finish));
}

void TogglerGroup::Close(ToggleFinish finish) {
    Run(false, std::move(finish));
}

void TogglerGroup::Run(bool open, ToggleFinish finish) {
    ToggleSound::Play(open ? openSound.Get() : closeSound.Get());
    // Shared by every toggler's report; a toggler that is gone still counts,
    // so the group finishes when the rest do.
    auto counter = std::make_shared<size_t>(0);
    size_t total = toggles.size();
    // Every copy of this callback shares the counter, which lives as long as any copy does, past
    // the end of Run. With three togglers, one gone, one quick and one delayed, the count reaches
    // 2 inside the loop and 3 when the delayed one reports, and `finish` runs then. Each Run has
    // its own counter, so overlapping runs don't mix their counts.
    ToggleFinish tick = [counter, total, finish = std::move(finish)] {
        if (++*counter == total && finish) finish();
    };
    // A toggler may report inside the loop, and `finish` can then run code that edits `toggles`;
    // the copy keeps the iteration valid and in step with `total`.
    std::vector<Ref<BaseToggler>> list = toggles;
    for (Ref<BaseToggler>& t : list) {
        if (BaseToggler* toggler = t.Get()) {
            if (open) {
                toggler->Open(tick);
            } else {
                toggler->Close(tick);
            }
        } else {
            tick();
        }
    }
}

}  // namespace clackrun
