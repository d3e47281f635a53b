#pragma once
// Stateless helpers on transforms and 3D vectors: one-coordinate setters,
// copies and resets, hierarchy searches by name or tag, distance filters and
// picks, random points, polylines and small geometry; and the even spacing of
// an object's children along its local axes (SortExtension, ObjectsSort).
//
// Name comparisons are ordinal and case-sensitive. Returned pointers are only
// good for the current call; keep a Ref beyond it.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "library/core/IEnumerableExtension.h"

namespace clackrun {

class EdgeCollider2D;

class TransformExtension {
public:
    // Each replaces one coordinate and keeps the other two as the transform reports them.
    static void SetPositionX(Transform& trans, float value);
    static void SetPositionY(Transform& trans, float value);
    static void SetPositionZ(Transform& trans, float value);
    static void SetLocalPositionX(Transform& trans, float value);
    static void SetLocalPositionY(Transform& trans, float value);
    static void SetLocalPositionZ(Transform& trans, float value);
    static void SetLocalScaleX(Transform& trans, float value);
    static void SetLocalScaleY(Transform& trans, float value);
    static void SetLocalScaleZ(Transform& trans, float value);
    // Euler degrees, the other two read back from the stored rotation (each in 0..360).
    static void SetEulerAngleX(Transform& trans, float value);
    static void SetEulerAngleY(Transform& trans, float value);
    static void SetEulerAngleZ(Transform& trans, float value);
    static void SetLocalEulerAngleX(Transform& trans, float value);
    static void SetLocalEulerAngleY(Transform& trans, float value);
    static void SetLocalEulerAngleZ(Transform& trans, float value);

    // World position and Euler angles of from; local scale one.
    static void Copy(Transform& trans, const Transform& from);
    static void CopyLocalFrom(Transform& trans, const Transform& from);
    static void ResetLocalSize(Transform& trans);

    static std::vector<Transform*> ChildrenList(const Transform& transform);
    // Children whose own active flag is set.
    static std::vector<Transform*> ActiveChilds(const Transform& transform);
    static std::deque<Transform*> ChildsQueue(const Transform& transform);

    // Breadth first over the descendants, the object itself excluded; null if none.
    static Transform* FindObjectByName(const Transform& transform, std::string_view name);
    static Transform* FindObjectByNameContain(const Transform& transform, std::string_view name);
    static Transform* FindObjectWithTag(const Transform& transform, std::string_view tag);
    // Depth first: each child that matches, then the matches below it, then the next child.
    static std::vector<Transform*> FindObjectsByName(const Transform& transform, std::string_view name);
    static std::vector<Transform*> FindObjectsByNameContain(const Transform& transform, std::string_view name);
    // Names containing at least one of names, and none of exceptNames.
    static std::vector<Transform*> FindObjectsByNameContain(const Transform& transform,
                                                            const std::vector<std::string>& names,
                                                            const std::vector<std::string>& exceptNames = {});
    static std::vector<SceneObject*> FindObjectsWithTag(const Transform& parent, std::string_view tag);
    static std::vector<Transform*> FindTransformsWithTag(const Transform& parent, std::string_view tag);

    // Squared distance at most range squared.
    static bool IsInRange(const Transform& transform, Vec3 target, float range);
    // World positions of the listed transforms that still exist.
    static std::vector<Vec3> ToVectors(const std::vector<Ref<Transform>>& list);
    static std::vector<Transform*> ToTransforms(const std::vector<Ref<SceneObject>>& list);
    // Squared distance above distance squared.
    static std::vector<Transform*> OutRange(const std::vector<Transform*>& transforms, Vec3 position, float distance);
    // Squared distance strictly between the two squares.
    static std::vector<Transform*> InRange(const std::vector<Transform*>& transforms, Vec3 position, float minDistance,
                                           float maxDistance);
    // The component nearest to or furthest from target; ties go to the earliest; null for none.
    template <class T>
    static T* Nearest(const std::vector<T*>& list, Vec3 target) {
        return IEnumerableExtension::MinBy(list, [&](T* c) { return Math::SqrDistance(Position(*c), target); });
    }
    template <class T>
    static T* Furthest(const std::vector<T*>& list, Vec3 target) {
        return IEnumerableExtension::MaxBy(list, [&](T* c) { return Math::SqrDistance(Position(*c), target); });
    }

    // Looking from the object toward target in the horizontal plane, world up; the
    // current rotation when target is straight above or below.
    static Quat GetCharacterLookRotation(const Transform& transform, Vec3 target);
    static Quat GetCharacterLookRotation(const Transform& transform, const Transform& target) {
        return GetCharacterLookRotation(transform, target.Position());
    }
    static void CharacterLook(Transform& transform, Vec3 target);
    static void CharacterLook(Transform& transform, const Transform& target) {
        CharacterLook(transform, target.Position());
    }
    // Destroys every direct child at the end of the frame (authoring).
    static void DestroyAllChildrenOnEditor(Transform& transform);

private:
    static Vec3 Position(const Component& c) { return c.GetTransform().Position(); }
};

class Vector3Extension {
public:
    // Each coordinate uniform in [p - r, p + r], both ends included, drawn x, y, z; a range of 0 keeps it.
    static Vec3 GetRandomInRange(Vec3 pos, float rangeX, float rangeY, float rangeZ);
    static Vec3 GetRandomInRange(Vec3 pos, float range) { return GetRandomInRange(pos, range, range, range); }
    // A point on the horizontal circle of that radius (not inside it), in a uniform direction.
    static Vec3 GetRandomInCircle(Vec3 pos, float range);
    static bool IsInRange(Vec3 position, Vec3 target, float range);
    // Halves go to the even neighbour.
    static Vec3 Round(Vec3 vector3, int decimalPlaces);
    // Onto the line through linePoint along lineVect; linePoint for a near-zero lineVect.
    static Vec3 GetProjectionPoint(Vec3 point, Vec3 lineVect, Vec3 linePoint);
    static Vec3 GetMiddlePoint(Vec3 pointA, Vec3 pointB) { return (pointA + pointB) * 0.5f; }
    // direction turned about world up by -angle, +angle, then numOfRay steps across the cone.
    static std::vector<Vec3> GetConeDirections(Vec3 direction, float angle, int numOfRay);
    static float TotalDistance(const std::vector<Vec3>& points);
    // Points every step metres along the polyline, from its first point; the last
    // input point too when addLast and it lies more than 0.01 beyond the last mark.
    static std::vector<Vec3> SplitByDistance(const std::vector<Vec3>& points, float step, bool addLast);
    static std::vector<Vec3> SplitByCount(const std::vector<Vec3>& points, int n);
    // atan2(y, x) in degrees.
    static float GetRightZAngle(Vec3 direction);
    static float GetRightZAngle(Vec2 direction);
    // The edge's points as (x, y, 0), in order.
    static std::vector<Vec3> ToPoints(const EdgeCollider2D& edge);
    // rectSize is a half-extent; the bounds are excluded.
    static bool IsInRect(Vec3 point, Vec3 rectPosition, Vec3 rectSize);
    static Vec3 ClosestPointOnLineSegment(Vec3 p, Vec3 a, Vec3 b);
    static Vec3 ClosestPointOnLineSegment(float px, float py, float pz, float ax, float ay, float az, float bx,
                                          float by, float bz) {
        return ClosestPointOnLineSegment({px, py, pz}, {ax, ay, az}, {bx, by, bz});
    }
    static float DistanceXZ(Vec3 a, Vec3 b);
    static float SqrDistanceXZ(Vec3 a, Vec3 b);
    // "(x, y, z)"; false, leaving out untouched, with fewer than three numbers.
    static bool StringToVector3(std::string_view sVector, Vec3& out);
};

enum class SortAnchor { First = 0, Middle = 1, Last = 2 };

class SortExtension {
public:
    static void SortChildByX(Transform& target, SortAnchor mode, float distance);
    static void SortChildByY(Transform& target, SortAnchor mode, float distance);
    static void SortChildByZ(Transform& target, SortAnchor mode, float distance);
    // The local coordinate of the first child.
    static float GetStartPosBySortMode(SortAnchor mode, size_t totalChildCount, float distance);
    // Calls setter with each child and its coordinate, start + i * distance.
    template <class Setter>
    static void Sort(Transform& tranform, SortAnchor mode, float distance, Setter&& setter) {
        float start = GetStartPosBySortMode(mode, tranform.ChildCount(), distance);
        for (size_t i = 0; i < tranform.ChildCount(); ++i) {
            setter(tranform.GetChild(i), start + static_cast<float>(i) * distance);
        }
    }
};

// Spaces the children of its object evenly along the chosen local axes (authoring).
class ObjectsSort final : public Component {
public:
    static void Describe(Type<ObjectsSort>& type);
    void Sort();

    bool autoSort = true;  // read by nothing
    SortAnchor sortMode = SortAnchor::First;
    bool sortByX = false;
    float distanceBetweenX = 0;  // metres
    bool sortByY = false;
    float distanceBetweenY = 0;
    bool sortByZ = false;
    float distanceBetweenZ = 0;
};

}  // namespace clackrun
