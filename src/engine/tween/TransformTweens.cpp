/*
 * Builds tweens that move, turn and scale a transform, by pairing a getter and a setter for one of
 * its values and handing them to the generic To, Jump, Punch and Shake. The pairs hold a Ref
 * instead of a plain reference, so a tween can outlast its transform. Position and scale go
 * through Bind; rotation has its own closures, because it can be tweened as a quaternion, as
 * angles, or as an offset from a captured start. Targeted then ties the finished tween to the
 * transform.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace clackrun::Tweens {
namespace {

// Getter and setter of one of a transform's values. The setter does nothing once
// the transform is gone (a sequence may still hold the tween for a moment).
template <class T>
struct Access {
    Getter<T> get;
    Setter<T> set;
};

// Both closures keep their own copy of the Ref and test it on each call, so the transform may go
// away between two updates. The getter then gives a default T, and the setter drops the value.
template <class T, class Get, class SetFn>
Access<T> Bind(Transform& transform, Get get, SetFn set) {
    Ref<Transform> ref(transform);
    return {[ref, get] { return ref ? get(*ref.Get()) : T{}; },
            [ref, set](T v) {
                if (Transform* t = ref.Get()) set(*t, v);
            }};
}

Access<glm::vec3> WorldPosition(Transform& transform) {
    return Bind<glm::vec3>(
        transform, [](Transform& t) { return t.Position(); }, [](Transform& t, glm::vec3 v) { t.SetPosition(v); });
}
Access<glm::vec3> LocalPosition(Transform& transform) {
    return Bind<glm::vec3>(
        transform, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); });
}
Access<glm::vec3> LocalScale(Transform& transform) {
    return Bind<glm::vec3>(
        transform, [](Transform& t) { return t.LocalScale(); }, [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); });
}

// Tweens built from a getter and setter in this file pass through here on their way out, so a new
// builder should do the same to have its target set.
Tween Targeted(Tween tween, Transform& transform) {
    return tween.SetTarget(transform);
}

Tween Vector(Access<glm::vec3> access, glm::vec3 end, float duration, Transform& transform) {
    return Targeted(To(std::move(access.get), std::move(access.set), end, duration), transform);
}

// One axis of a position; the other two are read when it is set.
Tween Axis(Access<glm::vec3> access, int axis, float end, float duration, Transform& transform) {
    // The getter is copied into both closures, since the setter needs the whole vector as well as
    // the one axis.
    Getter<float> get = [g = access.get, axis] { return g()[axis]; };
    Setter<float> set = [g = access.get, s = access.set, axis](float v) {
        // Read afresh on every set, not once at the start, so tweens on different axes can run
        // together without undoing each other. With the position at (1, 2, 3), axis 1 and v 5, it
        // writes (1, 5, 3).
        glm::vec3 p = g();
        p[axis] = v;
        s(p);
    };
    return Targeted(To(std::move(get), std::move(set), end, duration), transform);
}

// local picks which rotation is read and written; mode picks what is interpolated between the
// start and the end.
Tween Rotation(Transform& transform, bool local, glm::vec3 endDegrees, float duration, RotateMode mode) {
    Ref<Transform> ref(transform);
    auto read = [ref, local] { return ref ? (local ? ref->LocalRotation() : ref->Rotation()) : glm::quat(1, 0, 0, 0); };
    auto write = [ref, local](glm::quat q) {
        if (Transform* t = ref.Get()) local ? t->SetLocalRotation(q) : t->SetRotation(q);
    };
    switch (mode) {
        case RotateMode::Fast:
            // The end is turned into an orientation first, so 370 degrees about an axis ends in
            // the same place as 10.
            return Targeted(To(read, write, Math::Euler(endDegrees), duration), transform);
        case RotateMode::FastBeyond360: {
            // Here the three angles are tweened as plain numbers and become a quaternion only on
            // each set. Going from 0 to 720 therefore passes through two full turns, which a
            // quaternion end could not express.
            Getter<glm::vec3> get = [ref, local] {
                return ref ? (local ? ref->LocalEulerAngles() : ref->EulerAngles()) : glm::vec3(0);
            };
            Setter<glm::vec3> set = [write](glm::vec3 d) { write(Math::Euler(d)); };
            return Targeted(To(std::move(get), std::move(set), endDegrees, duration), transform);
        }
        case RotateMode::LocalAxisAdd: {
            // The angles grow from 0; the start rotation is read with them.
            auto start = std::make_shared<glm::quat>(1, 0, 0, 0);
            // Start is shared because the getter writes it and the setter reads it from a separate
            // closure. The getter must run before the first set; until then start is the identity.
            // It returns zero, so endDegrees is the amount to add, not the final angle.
            Getter<glm::vec3> get = [start, read] {
                *start = read();
                return glm::vec3(0);
            };
            // The offset multiplies on the right, which turns about the transform's own axes even
            // when world rotation is written. Starting at 30 degrees about y with an end of (0,
            // 90, 0), an offset of 45 gives 75 and the tween finishes at 120.
            Setter<glm::vec3> set = [start, write](glm::vec3 d) { write(*start * Math::Euler(d)); };
            return Targeted(To(std::move(get), std::move(set), endDegrees, duration), transform);
        }
    }
    // Reached only by a mode that no case handles; the result has no getter, setter or target from
    // here.
    return Tween();
}

// Offsets in degrees about the local axes from the rotation read at the start.
Access<glm::vec3> LocalRotationOffset(Transform& transform) {
    Ref<Transform> ref(transform);
    // Made anew on each call, so every punch or shake has its own start rotation.
    auto start = std::make_shared<glm::quat>(1, 0, 0, 0);
    return {[ref, start] {
                // A transform that is gone leaves the last start untouched. Reading the getter
                // again later would take the rotation of that moment as the new start.
                if (ref) *start = ref->LocalRotation();
                return glm::vec3(0);
            },
            [ref, start](glm::vec3 d) {
                // Built from the captured start each time, not from the current rotation, so
                // offsets do not pile up, and an offset of zero puts back the start rotation
                // exactly.
                if (Transform* t = ref.Get()) t->SetLocalRotation(*start * Math::Euler(d));
            }};
}

}  // namespace

Tween Move(Transform& transform, glm::vec3 end, float duration) {
    return Vector(WorldPosition(transform), end, duration, transform);
}
Tween MoveX(Transform& transform, float end, float duration) {
    return Axis(WorldPosition(transform), 0, end, duration, transform);
}
Tween MoveY(Transform& transform, float end, float duration) {
    return Axis(WorldPosition(transform), 1, end, duration, transform);
}
Tween MoveZ(Transform& transform, float end, float duration) {
    return Axis(WorldPosition(transform), 2, end, duration, transform);
}
// Same as Move but through the local position, so end is given in the parent's space.
Tween LocalMove(Transform& transform, glm::vec3 end, float duration) {
    return Vector(LocalPosition(transform), end, duration, transform);
}
Tween LocalMoveX(Transform& transform, float end, float duration) {
    return Axis(LocalPosition(transform), 0, end, duration, transform);
}
Tween LocalMoveY(Transform& transform, float end, float duration) {
    return Axis(LocalPosition(transform), 1, end, duration, transform);
}
Tween LocalMoveZ(Transform& transform, float end, float duration) {
    return Axis(LocalPosition(transform), 2, end, duration, transform);
}

Tween Rotate(Transform& transform, glm::vec3 endDegrees, float duration, RotateMode mode) {
    return Rotation(transform, false, endDegrees, duration, mode);
}
Tween LocalRotate(Transform& transform, glm::vec3 endDegrees, float duration, RotateMode mode) {
    return Rotation(transform, true, endDegrees, duration, mode);
}

Tween Scale(Transform& transform, glm::vec3 end, float duration) {
    return Vector(LocalScale(transform), end, duration, transform);
}
Tween Scale(Transform& transform, float end, float duration) {
    // An end of 2 becomes (2, 2, 2), so axes that start unequal meet at the end.
    return Scale(transform, glm::vec3(end), duration);
}

Tween Jump(Transform& transform, glm::vec3 end, float jumpPower, int numJumps, float duration) {
    Access<glm::vec3> a = WorldPosition(transform);
    // The inner Jump is the overload that takes a getter and a setter, not a call back into this
    // one; Punch and Shake below are layered the same way.
    return Targeted(Jump(std::move(a.get), std::move(a.set), end, jumpPower, numJumps, duration), transform);
}
Tween LocalJump(Transform& transform, glm::vec3 end, float jumpPower, int numJumps, float duration) {
    Access<glm::vec3> a = LocalPosition(transform);
    return Targeted(Jump(std::move(a.get), std::move(a.set), end, jumpPower, numJumps, duration), transform);
}

// Works on the local position, so punch is a vector in the parent's space.
Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    Access<glm::vec3> a = LocalPosition(transform);
    return Targeted(Punch(std::move(a.get), std::move(a.set), punch, duration, vibrato, elasticity), transform);
}
Tween PunchRotation(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    // The punch is in degrees and swings around zero, not around the current Euler angles. Each
    // set writes a whole rotation, so of two such tweens running on one transform the later set
    // wins.
    Access<glm::vec3> a = LocalRotationOffset(transform);
    return Targeted(Punch(std::move(a.get), std::move(a.set), punch, duration, vibrato, elasticity), transform);
}
Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    Access<glm::vec3> a = LocalScale(transform);
    return Targeted(Punch(std::move(a.get), std::move(a.set), punch, duration, vibrato, elasticity), transform);
}

Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato, float randomness,
                    bool fadeOut, std::function<float()> random) {
    Access<glm::vec3> a = LocalPosition(transform);
    return Targeted(
        Shake(std::move(a.get), std::move(a.set), duration, strength, vibrato, randomness, fadeOut, std::move(random)),
        transform);
}
Tween ShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato, float randomness,
                    bool fadeOut, std::function<float()> random) {
    // Strength is in degrees per axis, applied as an offset from the start rotation just as in
    // PunchRotation.
    Access<glm::vec3> a = LocalRotationOffset(transform);
    return Targeted(
        Shake(std::move(a.get), std::move(a.set), duration, strength, vibrato, randomness, fadeOut, std::move(random)),
        transform);
}
Tween ShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut,
                 std::function<float()> random) {
    // The getter gives the scale itself, not an offset, so the shake works around the scale the
    // transform has when it is read.
    Access<glm::vec3> a = LocalScale(transform);
    return Targeted(
        Shake(std::move(a.get), std::move(a.set), duration, strength, vibrato, randomness, fadeOut, std::move(random)),
        transform);
}

}  // namespace clackrun::Tweens
