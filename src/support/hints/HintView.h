#pragma once
// A small animated marker on a screen (a pointing hand or an arrow over a
// button) that draws the player's eye. It anchors itself to a point of its
// parent's rectangle when shown, and bobs, pulses, wiggles or dips like a
// pointing hand about a rest pose captured when it is shown; motion is always
// computed from that pose, never accumulated, and runs on real time by
// default so it goes on while the game is paused. Who calls Show and Hide on
// a plain marker is up to the screen; the derived markers decide for
// themselves.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace clackrun {

class CanvasGroup;
class Image;
class RectTransform;
class Sprite;

class HintView : public Component {
public:
    static void Describe(Type<HintView>& type);

    // Where the marker sits in its parent's rectangle.
    enum class HintAnchor : int32_t {
        Center = 0,
        Top = 1,
        Bottom = 2,
        Left = 3,
        Right = 4,
        TopLeft = 5,
        TopRight = 6,
        BottomLeft = 7,
        BottomRight = 8,
    };

    // Which motions play together.
    enum class HintMotionMode : int32_t {
        None = 0,
        Bob = 1,
        Pulse = 2,
        BobAndPulse = 3,
        RotateWiggle = 4,
        HandPointRotate = 5,
        BobPulseAndRotate = 6,
        BobPulseAndHandPointRotate = 7,
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    // The edit hook: run by tools after a field changed.
    virtual void OnValidate();
    // The editor's add hook: references and a fresh rest pose.
    void Reset();

    void Show();
    void Hide();
    void HideImmediate() { Hide(); }
    bool IsVisible() const { return debugVisible; }

    void AlignToAnchor();
    void CaptureCurrentTransformAsRestPose() { CaptureBaseTransform(true); }
    void ResolveReferences();

    // The anchor point in the parent rectangle, (0..1, 0..1); (0.5, 0.5) for
    // values outside the enumeration.
    static glm::vec2 GetPivot(HintAnchor anchor);

    bool UsesBob() const;
    bool UsesPulse() const;
    bool UsesWiggle() const;
    bool UsesHandPoint() const;

    // The rest pose motion starts from.
    glm::vec2 BaseAnchoredPosition() const { return baseAnchoredPosition; }
    glm::vec3 BaseLocalScale() const { return baseLocalScale; }
    glm::quat BaseLocalRotation() const { return baseLocalRotation; }
    bool HasCapturedBaseTransform() const { return hasCapturedBaseTransform; }

    // References
    Ref<RectTransform> hintRoot;    // anchored and brought to front; the own rectangle when unset
    Ref<RectTransform> motionRoot;  // what moves; the image's rectangle, else hintRoot
    Ref<Image> hintImage;           // the image on this object when unset
    Ref<CanvasGroup> canvasGroup;   // the group on this object, if any

    // Visibility
    bool hideOnAwake = true;
    bool useGameObjectActive = true;  // activate and deactivate this object on show and hide
    bool bringToFrontOnShow = true;

    // Alignment
    bool alignOnShow = true;
    HintAnchor anchor = HintAnchor::Top;
    glm::vec2 offset{0, 20};  // anchored position at the anchor, canvas units
    glm::vec2 size{96, 96};   // canvas units
    bool setSizeOnShow = true;

    // Optional graphic override
    bool overrideGraphicOnShow = false;
    Ref<Sprite> overrideSprite;
    Color overrideColor{1, 1, 1, 1};

    // Simple motion
    HintMotionMode motionMode = HintMotionMode::Bob;
    bool useUnscaledTime = true;
    float motionFrequency = 1.8f;  // waves per second; at least 0.01 is used
    glm::vec2 bobOffset{0, 10};    // amplitude, canvas units
    float pulseAmount = 0.08f;     // extra scale at the top of a pulse; used clamped to 0..0.5
    float rotationWiggleDegrees = 8;
    // Hand pointing motion rotates from this local Z angle toward
    // handPointEndRotationZ each wave. Example: 90 -> 0 for a hand that dips
    // from vertical to horizontal.
    float handPointStartRotationZ = 90;
    float handPointEndRotationZ = 0;
    glm::vec2 handPointStartOffset{0, 14};  // optional offset at the top/rest side of the hand pointing motion
    glm::vec2 handPointEndOffset{0, 0};     // optional offset at the target/press side of the hand pointing motion
    bool resetTransformWhenHidden = true;
    bool normalizeRootScaleOnShow = true;
    bool clampMotionScale = true;
    float maxMotionScale = 1.25f;  // pulse cap; at least 1 is used

    // Debug
    bool debugVisible = false;  // read-out: whether the marker is shown

protected:
    void CaptureBaseTransform(bool force);
    void ApplyVisibleState(bool visible);

private:
    void NormalizeRootScales();
    void ApplyGraphicOverride();
    void Animate();

    glm::vec2 baseAnchoredPosition{0};
    glm::vec3 baseLocalScale{1};
    glm::quat baseLocalRotation{1, 0, 0, 0};
    bool hasCapturedBaseTransform = false;
};

}  // namespace clackrun
