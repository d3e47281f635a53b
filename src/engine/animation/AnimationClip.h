#pragma once
// An animation asset: curves keyed on the transforms of a jointed figure, found
// by their path below the animated object ("Hips/Torso/ArmL"; "" is the object
// itself), plus events at times. Content writes keys; the curves are built on
// first use and rebuilt after an edit made through the methods here. Clips are
// owned by the content library (or by whoever made one in code) and are shared
// by every animator that plays them.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Type.h"
#include "engine/scene/Asset.h"

namespace clackrun {

// What a clip curve drives on its transform, in local space.
enum class ClipProperty {
    Position,  // metres
    Euler,     // degrees, applied Z, X, then Y
    Rotation,  // quaternion keys
    Scale,
};

enum class ClipInterpolation {
    Smooth,  // through every key with no corners; seamless across a loop
    Linear,
    Step,  // holds each key until the next
};

struct ClipKey {
    static void Describe(Type<ClipKey>& type);
    float time = 0;                  // seconds from the clip's start
    glm::vec3 value{0};              // position, Euler degrees or scale
    glm::quat rotation{1, 0, 0, 0};  // for ClipProperty::Rotation; content may write Euler degrees
};

struct ClipCurve {
    static void Describe(Type<ClipCurve>& type);
    std::string path;  // below the animated object; "" for the object itself
    ClipProperty property = ClipProperty::Euler;
    ClipInterpolation interpolation = ClipInterpolation::Smooth;
    std::vector<ClipKey> keys;
};

// Calls the action of that name on the animator's object, and is raised on the animator.
struct ClipEvent {
    static void Describe(Type<ClipEvent>& type);
    float time = 0;        // seconds from the clip's start
    std::string function;  // a named action of a component on the animator's object
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class AnimationClip final : public Asset {
public:
    static void Describe(Type<AnimationClip>& type);

    // Seconds; the last key's time unless `length` is set above 0.
    float Length() const;
    bool IsLooping() const { return loop; }

    // One property's value at time seconds (wrapped when looping, else clamped).
    // Rotation curves of either kind answer through SampleRotation.
    glm::vec3 SampleVector(size_t curve, float time) const;
    glm::quat SampleRotation(size_t curve, float time) const;
    // The clip-local time a playback time maps to.
    float WrapTime(float time) const;

    void AddCurve(ClipCurve curve);
    void AddEvent(ClipEvent event);
    // Call after editing `curves` directly.
    void Invalidate() { built_ = false; }

    float length = 0;  // seconds; 0 takes the last key's time
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // any order

private:
    void Build() const;
    void Check(ValidationReport& report) const;

    // Three (x, y, z) or four (x, y, z, w) curves per clip curve.
    mutable std::vector<std::vector<Curve>> channels_;
    mutable float keyLength_ = 0;
    mutable bool built_ = false;
};

}  // namespace clackrun
