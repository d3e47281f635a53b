/*
 * Shows, hides and animates a marker around a stored rest pose. Show fills in references, aligns
 * the root, captures the pose if the marker was hidden, and then turns the graphics on. While
 * debugVisible is set, OnFrame recomputes position, scale and rotation from the clock; Hide clears
 * the flag and can put the rest pose back. So debugVisible is the switch for the animation as well
 * as a read-out.
 */
#include "HintView.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace clackrun {

namespace {

// One NaN or infinite component rejects the whole value, here and in the overloads below.
bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(glm::quat q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

}  // namespace

// The captured pose and its flag are not among the described fields; OnCreate and Show capture
// them afresh.
void HintView::Describe(Type<HintView>& type) {
    using H = HintView;
    type.Base<Component>()
        .Field("hintRoot", &H::hintRoot)
        .Field("motionRoot", &H::motionRoot)
        .Field("hintImage", &H::hintImage)
        .Field("canvasGroup", &H::canvasGroup)
        .Field("hideOnAwake", &H::hideOnAwake)
        .Field("useGameObjectActive", &H::useGameObjectActive)
        .Field("bringToFrontOnShow", &H::bringToFrontOnShow)
        .Field("alignOnShow", &H::alignOnShow)
        .Field("anchor", &H::anchor)
        .Field("offset", &H::offset)
        .Field("size", &H::size)
        .Field("setSizeOnShow", &H::setSizeOnShow)
        .Field("overrideGraphicOnShow", &H::overrideGraphicOnShow)
        .Field("overrideSprite", &H::overrideSprite)
        .Field("overrideColor", &H::overrideColor)
        .Field("motionMode", &H::motionMode)
        .Field("useUnscaledTime", &H::useUnscaledTime)
        .Field("motionFrequency", &H::motionFrequency)
        .Field("bobOffset", &H::bobOffset)
        .Field("pulseAmount", &H::pulseAmount)
        .Field("rotationWiggleDegrees", &H::rotationWiggleDegrees)
        .Field("handPointStartRotationZ", &H::handPointStartRotationZ)
        .Field("handPointEndRotationZ", &H::handPointEndRotationZ)
        .Field("handPointStartOffset", &H::handPointStartOffset)
        .Field("handPointEndOffset", &H::handPointEndOffset)
        .Field("resetTransformWhenHidden", &H::resetTransformWhenHidden)
        .Field("normalizeRootScaleOnShow", &H::normalizeRootScaleOnShow)
        .Field("clampMotionScale", &H::clampMotionScale)
        .Field("maxMotionScale", &H::maxMotionScale)
        .Field("debugVisible", &H::debugVisible)
        .Action("Resolve References", &H::ResolveReferences)
        .Action("Align To Anchor", &H::AlignToAnchor)
        .Action("Capture Current Transform As Rest Pose", &H::CaptureCurrentTransformAsRestPose)
        .Action("Show", &H::Show)
        .Action("Hide", &H::Hide);
}

// The pose is captured before hiding because Hide writes it back to motionRoot.
void HintView::OnCreate() {
    ResolveReferences();
    CaptureBaseTransform(true);
    if (hideOnAwake) HideImmediate();
}

// Not forced: a pose captured earlier stays, so enabling the marker again cannot turn a mid-motion
// transform into the rest pose.
void HintView::OnEnable() {
    ResolveReferences();
    CaptureBaseTransform(false);
}

// Animate uses motionRoot without a test of its own, so the check here is needed.
void HintView::OnFrame() {
    if (debugVisible && motionRoot) Animate();
}

void HintView::OnValidate() {
    ResolveReferences();
}

void HintView::Reset() {
    ResolveReferences();
    CaptureBaseTransform(true);
}

// Fills empty references and leaves assigned ones alone, so it can be called repeatedly. The image
// is looked up before motionRoot, which prefers the image's rectangle.
void HintView::ResolveReferences() {
    if (!hintRoot) hintRoot = Owner().GetComponent<RectTransform>();
    if (!hintImage) hintImage = Owner().GetComponent<Image>();
    if (!motionRoot) {
        if (hintImage) motionRoot = hintImage->Owner().GetComponent<RectTransform>();
        if (!motionRoot) motionRoot = hintRoot;
    }
    if (!canvasGroup) canvasGroup = Owner().GetComponent<CanvasGroup>();
}

glm::vec2 HintView::GetPivot(HintAnchor anchor) {
    switch (anchor) {
        case HintAnchor::Top:
            return {0.5f, 1};
        case HintAnchor::Bottom:
            return {0.5f, 0};
        case HintAnchor::Left:
            return {0, 0.5f};
        case HintAnchor::Right:
            return {1, 0.5f};
        case HintAnchor::TopLeft:
            return {0, 1};
        case HintAnchor::TopRight:
            return {1, 1};
        case HintAnchor::BottomLeft:
            return {0, 0};
        case HintAnchor::BottomRight:
            return {1, 0};
        // Center has no case of its own and lands here too.
        default:
            return {0.5f, 0.5f};
    }
}

bool HintView::UsesBob() const {
    switch (motionMode) {
        case HintMotionMode::Bob:
        case HintMotionMode::BobAndPulse:
        case HintMotionMode::BobPulseAndRotate:
        case HintMotionMode::BobPulseAndHandPointRotate:
            return true;
        default:
            return false;
    }
}

bool HintView::UsesPulse() const {
    switch (motionMode) {
        case HintMotionMode::Pulse:
        case HintMotionMode::BobAndPulse:
        case HintMotionMode::BobPulseAndRotate:
        case HintMotionMode::BobPulseAndHandPointRotate:
            return true;
        default:
            return false;
    }
}

// No mode answers true both here and in UsesHandPoint, so the else-if in Animate never drops a
// turn.
bool HintView::UsesWiggle() const {
    return motionMode == HintMotionMode::RotateWiggle || motionMode == HintMotionMode::BobPulseAndRotate;
}

bool HintView::UsesHandPoint() const {
    return motionMode == HintMotionMode::HandPointRotate || motionMode == HintMotionMode::BobPulseAndHandPointRotate;
}

void HintView::Show() {
    ResolveReferences();
    if (useGameObjectActive && !Owner().ActiveSelf()) Owner().SetActive(true);
    // Read before ApplyVisibleState raises the flag. Capturing again while shown would build on
    // the animation: a pulse caught at scale 1.08 would become the rest scale, and the next would
    // peak at 1.08 * 1.08 = 1.1664.
    bool wasShown = debugVisible;
    AlignToAnchor();
    // Comes after alignment: when motionRoot is also hintRoot, the rest position must be the
    // aligned offset. Scales are repaired before they are captured.
    if (!wasShown) {
        NormalizeRootScales();
        CaptureBaseTransform(true);
    }
    ApplyGraphicOverride();
    ApplyVisibleState(true);
    if (bringToFrontOnShow && hintRoot) hintRoot->GetTransform().SetAsLastSibling();
}

void HintView::Hide() {
    ResolveReferences();
    ApplyVisibleState(false);
    // Putting the pose back lets the next Show capture the rest scale and rotation instead of
    // wherever the wave stopped.
    if (resetTransformWhenHidden && hasCapturedBaseTransform && motionRoot) {
        motionRoot->SetAnchoredPosition(baseAnchoredPosition);
        Transform& t = motionRoot->GetTransform();
        t.SetLocalScale(baseLocalScale);
        t.SetLocalRotation(baseLocalRotation);
    }
    if (useGameObjectActive && Owner().ActiveSelf()) Owner().SetActive(false);
}

void HintView::AlignToAnchor() {
    if (!alignOnShow || !hintRoot) return;
    glm::vec2 point = GetPivot(anchor);
    // Both anchors share one point, so the size delta is the marker's actual size. With the pivot
    // centred, Top and offset (0, 20) put its centre 20 units above the parent's top edge.
    hintRoot->SetAnchors(point, point);
    hintRoot->SetPivot({0.5f, 0.5f});
    hintRoot->SetAnchoredPosition(offset);
    if (setSizeOnShow) hintRoot->SetSizeDelta(size);
}

void HintView::CaptureBaseTransform(bool force) {
    if (!motionRoot || (hasCapturedBaseTransform && !force)) return;
    glm::vec2 position = motionRoot->AnchoredPosition();
    baseAnchoredPosition = Finite(position) ? position : glm::vec2(0);
    Transform& t = motionRoot->GetTransform();
    glm::vec3 scale = t.LocalScale();
    // Also rejects scales near zero, which pulsing could not make visible since it multiplies. A
    // uniform 0.005 gives 0.000075 and becomes 1; a uniform 0.01 gives 0.0003 and is kept.
    bool usable = Finite(scale) && glm::dot(scale, scale) > 0.0001f;
    baseLocalScale = usable ? scale : glm::vec3(1);
    glm::quat rotation = t.LocalRotation();
    baseLocalRotation = Finite(rotation) ? rotation : glm::quat(1, 0, 0, 0);
    hasCapturedBaseTransform = true;
}

// Repairs non-finite scales; a zero scale is left for CaptureBaseTransform to replace.
void HintView::NormalizeRootScales() {
    if (!normalizeRootScaleOnShow) return;
    for (RectTransform* rect : {hintRoot.Get(), motionRoot.Get()}) {
        if (!rect) continue;
        Transform& t = rect->GetTransform();
        if (!Finite(t.LocalScale())) t.SetLocalScale(glm::vec3(1));
    }
}

void HintView::ApplyGraphicOverride() {
    if (!overrideGraphicOnShow || !hintImage) return;
    // Without an override sprite the image keeps its own, but the colour is replaced either way.
    // Hide restores neither.
    if (overrideSprite) hintImage->sprite = overrideSprite;
    hintImage->color = overrideColor.ToVec4();
}

void HintView::ApplyVisibleState(bool visible) {
    debugVisible = visible;
    if (canvasGroup) {
        canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
        // Off even while shown, so the marker does not take input meant for the button beneath it.
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    if (hintImage) {
        hintImage->SetEnabled(visible);
        hintImage->raycastTarget = false;
    }
}

void HintView::Animate() {
    double t = useUnscaledTime ? Time::RealTime() : Time::GameTime();
    double f = std::max(0.01, static_cast<double>(motionFrequency));
    // s runs from -1 to 1 and w from 0 to 1. The phase comes from the clock, not from the moment
    // of showing, so a marker may appear mid-wave.
    float s = static_cast<float>(std::sin(2 * std::numbers::pi * f * t));
    float w = (s + 1) * 0.5f;
    float w01 = std::clamp(w, 0.0f, 1.0f);

    glm::vec2 position = Finite(baseAnchoredPosition) ? baseAnchoredPosition : glm::vec2(0);
    glm::vec3 scale = Finite(baseLocalScale) ? baseLocalScale : glm::vec3(1);
    glm::quat rotation = Finite(baseLocalRotation) ? baseLocalRotation : glm::quat(1, 0, 0, 0);

    // Bobbing swings both ways: rest y 20 with amplitude 10 moves between 10 and 30.
    if (UsesBob()) position += bobOffset * s;
    if (UsesHandPoint()) position += handPointStartOffset + (handPointEndOffset - handPointStartOffset) * w01;
    if (UsesPulse()) {
        float k = 1 + w * std::clamp(pulseAmount, 0.0f, 0.5f);
        // The default cap of 1.25 matters once pulseAmount exceeds 0.25: an amount of 0.5 would
        // peak at 1.5 and is held at 1.25.
        if (clampMotionScale) k = std::min(k, std::max(1.0f, maxMotionScale));
        scale.x *= k;
        scale.y *= k;
    }
    float degrees = 0;
    bool turns = false;
    if (UsesWiggle()) {
        degrees = s * rotationWiggleDegrees;
        turns = true;
    } else if (UsesHandPoint()) {
        // From 90 to 0 degrees, w01 = 0.25 gives 67.5.
        degrees = handPointStartRotationZ + (handPointEndRotationZ - handPointStartRotationZ) * w01;
        turns = true;
    }
    // Multiplying on the right turns the marker about the rest pose's own Z axis.
    if (turns) rotation = rotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));

    // Each part is tested separately, so a bad value in one leaves the others moving. Mode None
    // still writes the rest pose every frame.
    if (Finite(position)) motionRoot->SetAnchoredPosition(position);
    Transform& transform = motionRoot->GetTransform();
    if (Finite(scale)) transform.SetLocalScale(scale);
    if (Finite(rotation)) transform.SetLocalRotation(rotation);
}

}  // namespace clackrun
