/*
 * Gathers helpers for placing transforms, searching object trees, doing vector geometry and laying
 * out children in a row. Searches go through two walkers: single-result ones stop at the first
 * breadth-first match, and list ones collect all matches depth first. Range tests compare squared
 * distances, which spares a square root. The layout component at the end passes its settings to
 * SortExtension, which moves the children through the single-axis setters defined here. Nothing is
 * cached between calls, so each result reflects the tree at the time of the call.
 */
#include "TransformExtension.h"

#include <charconv>
#include <cmath>
#include <queue>

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/physics/EdgeCollider2D.h"

namespace clackrun {

namespace {

// Reads the whole vector, changes one component and writes it all back. get and set must use the
// same space, or the two untouched components would be converted by accident. axis is 0, 1 or 2
// for x, y, z.
template <class Get, class Set>
void SetCoordinate(Get get, Set set, int axis, float value) {
    Vec3 v = get();
    v[axis] = value;
    set(v);
}

// Finds the match nearest to the root in depth, and the earliest sibling among equals. The
// starting transform itself is never tested. Returns null when nothing below it matches.
template <class Match>
Transform* FindBreadthFirst(const Transform& transform, Match&& match) {
    std::queue<const Transform*> open;
    open.push(&transform);
    while (!open.empty()) {
        const Transform* t = open.front();
        open.pop();
        // All children of t are tested before any is queued, so a direct child wins over a
        // grandchild that sits under an earlier sibling.
        for (auto& child : t->Children()) {
            if (match(*child)) return &child->GetTransform();
        }
        for (auto& child : t->Children()) open.push(&child->GetTransform());
    }
    return nullptr;
}

// Appends matches in pre-order: an object comes before its own descendants, and a whole branch
// before the next sibling. The search goes on below a match, so nested matches are all collected.
// Recursion depth equals tree depth.
template <class Match>
void FindDepthFirst(const Transform& transform, Match& match, std::vector<Transform*>& out) {
    for (auto& child : transform.Children()) {
        if (match(*child)) out.push_back(&child->GetTransform());
        FindDepthFirst(child->GetTransform(), match, out);
    }
}

template <class Match>
std::vector<Transform*> FindAll(const Transform& transform, Match match) {
    std::vector<Transform*> out;
    FindDepthFirst(transform, match, out);
    return out;
}

// Case-sensitive. An empty part is found in every text, so searching by an empty name fragment
// matches every object.
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

void TransformExtension::SetPositionX(Transform& t, float v) {
    SetCoordinate([&] { return t.Position(); }, [&](Vec3 p) { t.SetPosition(p); }, 0, v);
}
void TransformExtension::SetPositionY(Transform& t, float v) {
    SetCoordinate([&] { return t.Position(); }, [&](Vec3 p) { t.SetPosition(p); }, 1, v);
}
void TransformExtension::SetPositionZ(Transform& t, float v) {
    SetCoordinate([&] { return t.Position(); }, [&](Vec3 p) { t.SetPosition(p); }, 2, v);
}
void TransformExtension::SetLocalPositionX(Transform& t, float v) {
    SetCoordinate([&] { return t.LocalPosition(); }, [&](Vec3 p) { t.SetLocalPosition(p); }, 0, v);
}
void TransformExtension::SetLocalPositionY(Transform& t, float v) {
    SetCoordinate([&] { return t.LocalPosition(); }, [&](Vec3 p) { t.SetLocalPosition(p); }, 1, v);
}
void TransformExtension::SetLocalPositionZ(Transform& t, float v) {
    SetCoordinate([&] { return t.LocalPosition(); }, [&](Vec3 p) { t.SetLocalPosition(p); }, 2, v);
}
void TransformExtension::SetLocalScaleX(Transform& t, float v) {
    SetCoordinate([&] { return t.LocalScale(); }, [&](Vec3 s) { t.SetLocalScale(s); }, 0, v);
}
void TransformExtension::SetLocalScaleY(Transform& t, float v) {
    SetCoordinate([&] { return t.LocalScale(); }, [&](Vec3 s) { t.SetLocalScale(s); }, 1, v);
}
void TransformExtension::SetLocalScaleZ(Transform& t, float v) {
    SetCoordinate([&] { return t.LocalScale(); }, [&](Vec3 s) { t.SetLocalScale(s); }, 2, v);
}
// The other two angles are written back as EulerAngles reports them, so this sets a whole
// rotation, not an increment about one axis.
void TransformExtension::SetEulerAngleX(Transform& t, float v) {
    SetCoordinate([&] { return t.EulerAngles(); }, [&](Vec3 e) { t.SetEulerAngles(e); }, 0, v);
}
void TransformExtension::SetEulerAngleY(Transform& t, float v) {
    SetCoordinate([&] { return t.EulerAngles(); }, [&](Vec3 e) { t.SetEulerAngles(e); }, 1, v);
}
void TransformExtension::SetEulerAngleZ(Transform& t, float v) {
    SetCoordinate([&] { return t.EulerAngles(); }, [&](Vec3 e) { t.SetEulerAngles(e); }, 2, v);
}
void TransformExtension::SetLocalEulerAngleX(Transform& t, float v) {
    SetCoordinate([&] { return t.LocalEulerAngles(); }, [&](Vec3 e) { t.SetLocalEulerAngles(e); }, 0, v);
}
void TransformExtension::SetLocalEulerAngleY(Transform& t, float v) {
    SetCoordinate([&] { return t.LocalEulerAngles(); }, [&](Vec3 e) { t.SetLocalEulerAngles(e); }, 1, v);
}
void TransformExtension::SetLocalEulerAngleZ(Transform& t, float v) {
    SetCoordinate([&] { return t.LocalEulerAngles(); }, [&](Vec3 e) { t.SetLocalEulerAngles(e); }, 2, v);
}

// Takes position and angles from the source in world space, but sets the local scale to 1 whatever
// the source's scale is.
void TransformExtension::Copy(Transform& trans, const Transform& from) {
    trans.SetPosition(from.Position());
    trans.SetEulerAngles(from.EulerAngles());
    trans.SetLocalScale(Vec3(1));
}

// Copies the local numbers unchanged, so under different parents the two transforms can end up at
// different world placements.
void TransformExtension::CopyLocalFrom(Transform& trans, const Transform& from) {
    trans.SetLocalPosition(from.LocalPosition());
    trans.SetLocalEulerAngles(from.LocalEulerAngles());
    trans.SetLocalScale(from.LocalScale());
}

// Resets position and rotation as well as scale, all relative to the parent.
void TransformExtension::ResetLocalSize(Transform& trans) {
    trans.SetLocal(Vec3(0), Quat(1, 0, 0, 0), Vec3(1));
}

// Direct children only, in child order, inactive ones included. The list is a snapshot of plain
// pointers and does not own the objects.
std::vector<Transform*> TransformExtension::ChildrenList(const Transform& transform) {
    std::vector<Transform*> out;
    for (auto& child : transform.Children()) out.push_back(&child->GetTransform());
    return out;
}

std::vector<Transform*> TransformExtension::ActiveChilds(const Transform& transform) {
    std::vector<Transform*> out;
    for (auto& child : transform.Children()) {
        if (child->ActiveSelf()) out.push_back(&child->GetTransform());
    }
    return out;
}

// The first child is at the front, so a caller can take children off in order without touching the
// hierarchy.
std::deque<Transform*> TransformExtension::ChildsQueue(const Transform& transform) {
    std::deque<Transform*> out;
    for (auto& child : transform.Children()) out.push_back(&child->GetTransform());
    return out;
}

Transform* TransformExtension::FindObjectByName(const Transform& transform, std::string_view name) {
    return FindBreadthFirst(transform, [&](const SceneObject& o) { return o.Name() == name; });
}

Transform* TransformExtension::FindObjectByNameContain(const Transform& transform, std::string_view name) {
    return FindBreadthFirst(transform, [&](const SceneObject& o) { return Contains(o.Name(), name); });
}

Transform* TransformExtension::FindObjectWithTag(const Transform& transform, std::string_view tag) {
    return FindBreadthFirst(transform, [&](const SceneObject& o) { return o.Tag() == tag; });
}

std::vector<Transform*> TransformExtension::FindObjectsByName(const Transform& transform, std::string_view name) {
    return FindAll(transform, [&](const SceneObject& o) { return o.Name() == name; });
}

std::vector<Transform*> TransformExtension::FindObjectsByNameContain(const Transform& transform,
                                                                     std::string_view name) {
    return FindAll(transform, [&](const SceneObject& o) { return Contains(o.Name(), name); });
}

// Keeps an object whose name contains at least one of names and none of exceptNames. With names
// {"Gun"} and exceptNames {"Base"}, "LeftGun" is kept and "GunBase" is dropped. An empty names
// list finds nothing; an empty exceptNames list excludes nothing.
std::vector<Transform*> TransformExtension::FindObjectsByNameContain(const Transform& transform,
                                                                     const std::vector<std::string>& names,
                                                                     const std::vector<std::string>& exceptNames) {
    return FindAll(transform, [&](const SceneObject& o) {
        auto in = [&](const std::string& part) { return Contains(o.Name(), part); };
        return std::any_of(names.begin(), names.end(), in) && std::none_of(exceptNames.begin(), exceptNames.end(), in);
    });
}

std::vector<SceneObject*> TransformExtension::FindObjectsWithTag(const Transform& parent, std::string_view tag) {
    std::vector<SceneObject*> out;
    for (Transform* t : FindTransformsWithTag(parent, tag)) out.push_back(&t->Owner());
    return out;
}

std::vector<Transform*> TransformExtension::FindTransformsWithTag(const Transform& parent, std::string_view tag) {
    return FindAll(parent, [&](const SceneObject& o) { return o.Tag() == tag; });
}

bool TransformExtension::IsInRange(const Transform& transform, Vec3 target, float range) {
    // The edge counts as inside: range 5 and an offset of (3, 0, 4) compare 25 <= 25. Squaring
    // also makes a negative range act like its positive value.
    return Math::SqrDistance(transform.Position(), target) <= range * range;
}

// Dead references are skipped, so the result can be shorter than the list and its indices need not
// line up with it.
std::vector<Vec3> TransformExtension::ToVectors(const std::vector<Ref<Transform>>& list) {
    std::vector<Vec3> out;
    for (auto& t : list) {
        if (Transform* live = t.Get()) out.push_back(live->Position());
    }
    return out;
}

std::vector<Transform*> TransformExtension::ToTransforms(const std::vector<Ref<SceneObject>>& list) {
    std::vector<Transform*> out;
    for (auto& o : list) {
        if (SceneObject* live = o.Get()) out.push_back(&live->GetTransform());
    }
    return out;
}

// Strictly farther than distance, so a transform exactly on the edge is left out. Entries must not
// be null, since each one is dereferenced.
std::vector<Transform*> TransformExtension::OutRange(const std::vector<Transform*>& transforms, Vec3 position,
                                                     float distance) {
    std::vector<Transform*> out;
    for (Transform* t : transforms) {
        if (Math::SqrDistance(t->Position(), position) > distance * distance) out.push_back(t);
    }
    return out;
}

std::vector<Transform*> TransformExtension::InRange(const std::vector<Transform*>& transforms, Vec3 position,
                                                    float minDistance, float maxDistance) {
    std::vector<Transform*> out;
    for (Transform* t : transforms) {
        float d = Math::SqrDistance(t->Position(), position);
        // Both limits are exclusive: with 2 and 5, transforms at exactly 2 or 5 are left out. A
        // minimum of 0 still drops one standing exactly at position.
        if (d > minDistance * minDistance && d < maxDistance * maxDistance) out.push_back(t);
    }
    return out;
}

Quat TransformExtension::GetCharacterLookRotation(const Transform& transform, Vec3 target) {
    Vec3 direction = target - transform.Position();
    // Flattening the direction keeps the character upright: it turns towards the target without
    // tilting up or down.
    direction.y = 0;
    // A target straight above, below or at the same spot leaves no horizontal direction to look
    // along, so the current rotation is kept.
    if (Math::SqrMagnitude(direction) < 1e-10f) return transform.Rotation();
    return Math::LookRotation(direction, Math::kUp);
}

void TransformExtension::CharacterLook(Transform& transform, Vec3 target) {
    transform.SetRotation(GetCharacterLookRotation(transform, target));
}

void TransformExtension::DestroyAllChildrenOnEditor(Transform& transform) {
    for (auto& child : transform.Children()) SceneObject::Destroy(*child);
}

// Each range is a half-width, so the point falls in a box with sides of twice the given ranges,
// centred on pos. The draws run in the order x, y, z; changing that order changes the results for
// a given generator state.
Vec3 Vector3Extension::GetRandomInRange(Vec3 pos, float rangeX, float rangeY, float rangeZ) {
    float x = Random::Range(pos.x - rangeX, pos.x + rangeX);
    float y = Random::Range(pos.y - rangeY, pos.y + rangeY);
    float z = Random::Range(pos.z - rangeZ, pos.z + rangeZ);
    return {x, y, z};
}

Vec3 Vector3Extension::GetRandomInCircle(Vec3 pos, float range) {
    // Normalizing keeps only the direction of the draw, so the result lies at distance range from
    // pos, on the horizontal circle around it, and not somewhere inside.
    Vec2 d = Math::Normalize(Random::InsideUnitCircle());
    return pos + Vec3(d.x * range, 0, d.y * range);
}

bool Vector3Extension::IsInRange(Vec3 position, Vec3 target, float range) {
    return Math::SqrDistance(position, target) <= range * range;
}

Vec3 Vector3Extension::Round(Vec3 v, int decimalPlaces) {
    // Ties go to the even digit: with 0 decimal places 2.5 becomes 2 and 3.5 becomes 4.
    auto r = [&](float c) { return static_cast<float>(Math::RoundHalfEven(c, decimalPlaces)); };
    return {r(v.x), r(v.y), r(v.z)};
}

// Projects onto the endless line, since t is not clamped. With linePoint at the origin, lineVect
// (2, 0, 0) and point (3, 4, 0), t is 6 / 4 = 1.5 and the result is (3, 0, 0). A lineVect about
// 0.01 long or shorter gives linePoint, which avoids dividing by almost nothing.
Vec3 Vector3Extension::GetProjectionPoint(Vec3 point, Vec3 lineVect, Vec3 linePoint) {
    float lengthSquared = Math::SqrMagnitude(lineVect);
    float t = lengthSquared <= 0.0001f ? 0.0f : glm::dot(point - linePoint, lineVect) / lengthSquared;
    return linePoint + lineVect * t;
}

// angle is the half-width of the cone, turned about the up axis. The two edges come first, then
// numOfRay evenly spaced rays: for 30 degrees and 3 rays the list is -30, 30, -10, 10, 30, the
// last one falling on the edge again. With no rays only the edges are returned.
std::vector<Vec3> Vector3Extension::GetConeDirections(Vec3 direction, float angle, int numOfRay) {
    auto turn = [&](float degrees) { return Math::AngleAxis(degrees, Math::kUp) * direction; };
    std::vector<Vec3> out{turn(-angle), turn(angle)};
    for (int i = 1; i <= numOfRay; ++i) {
        out.push_back(turn(2 * angle / static_cast<float>(numOfRay) * static_cast<float>(i) - angle));
    }
    return out;
}

float Vector3Extension::TotalDistance(const std::vector<Vec3>& points) {
    float total = 0;
    // Starting at 1 keeps empty and one-point lists at a total of 0.
    for (size_t i = 1; i < points.size(); ++i) total += Math::Distance(points[i - 1], points[i]);
    return total;
}

// Places points every step along the path, measured along its length and carried across corners.
// For x = 0, 3, 5 on a line and step 2 it gives 0, 2, 4, and addLast appends 5.
std::vector<Vec3> Vector3Extension::SplitByDistance(const std::vector<Vec3>& points, float step, bool addLast) {
    std::vector<Vec3> out;
    // Written as a negated test so that a NaN step is turned away too; a zero step would never
    // move mark forward and the loop below would not end.
    if (!(step > 0) || points.size() < 2) return out;
    out.push_back(points.front());
    float walked = 0;
    float mark = step;
    for (size_t i = 1; i < points.size(); ++i) {
        Vec3 a = points[i - 1];
        Vec3 b = points[i];
        float length = Math::Distance(a, b);
        // walked is the path length before this segment and mark the next point's distance from
        // the start. One long segment can yield several points, a short one none.
        while (mark <= walked + length) {
            // Converts mark to a fraction of this segment; in the example, mark 4 on the second
            // segment is (4 - 3) / 2 = 0.5. A zero-length segment uses 0 to avoid dividing by
            // zero.
            float t = length > 0 ? Math::Clamp01((mark - walked) / length) : 0.0f;
            out.push_back(a + (b - a) * t);
            mark += step;
        }
        walked += length;
    }
    // The 0.01 tolerance prevents a near-duplicate when the last mark already fell on the end.
    if (addLast && Math::Distance(out.back(), points.back()) > 0.01f) out.push_back(points.back());
    return out;
}

// n points span n - 1 gaps: a path of length 8 with n = 5 gives step 2 and points at 0, 2, 4, 6,
// 8. addLast supplies the end point if rounding puts the last mark just past it.
std::vector<Vec3> Vector3Extension::SplitByCount(const std::vector<Vec3>& points, int n) {
    // One point gives an infinite step, none a negative one; SplitByDistance covers both.
    return SplitByDistance(points, TotalDistance(points) / static_cast<float>(n - 1), true);
}

// Angle in degrees from the +x axis in the XY plane, from -180 to 180; z is ignored. (0, 1) gives
// 90 and (0, -1) gives -90.
float Vector3Extension::GetRightZAngle(Vec3 direction) {
    return std::atan2(direction.y, direction.x) * 57.29578f;
}

float Vector3Extension::GetRightZAngle(Vec2 direction) {
    return std::atan2(direction.y, direction.x) * 57.29578f;
}

// Copies the collider's points as stored, with z at 0; no transform is applied to them.
std::vector<Vec3> Vector3Extension::ToPoints(const EdgeCollider2D& edge) {
    std::vector<Vec3> out;
    out.reserve(edge.points.size());
    for (glm::vec2 p : edge.points) out.emplace_back(p.x, p.y, 0.0f);
    return out;
}

bool Vector3Extension::IsInRect(Vec3 point, Vec3 rectPosition, Vec3 rectSize) {
    for (int axis = 0; axis < 3; ++axis) {
        // rectSize acts as a half-extent: size 2 around 0 accepts values strictly between -2 and
        // 2. An axis of size 0 therefore accepts nothing, and a NaN coordinate fails as well.
        if (!(std::fabs(point[axis] - rectPosition[axis]) < rectSize[axis])) return false;
    }
    return true;
}

Vec3 Vector3Extension::ClosestPointOnLineSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float lengthSquared = Math::SqrMagnitude(ab);
    // True only for a length of zero, where the division below would be 0 / 0.
    if (std::sqrt(lengthSquared) < std::numeric_limits<float>::denorm_min()) return a;
    // Clamping keeps the result on the segment: for a = 0, b = 10 and p = 12 along x, t is 1.2,
    // cut to 1, which gives b.
    float t = Math::Clamp01(glm::dot(p - a, ab) / lengthSquared);
    return a + ab * t;
}

float Vector3Extension::DistanceXZ(Vec3 a, Vec3 b) {
    return std::sqrt(SqrDistanceXZ(a, b));
}

// Height is ignored. For comparing distances this form is enough, and it spares the root that
// DistanceXZ takes.
float Vector3Extension::SqrDistanceXZ(Vec3 a, Vec3 b) {
    float dx = a.x - b.x;
    float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Reads text such as "(1, 2.5, -3)"; the parentheses are optional. Returns false on a missing or
// malformed number.
bool Vector3Extension::StringToVector3(std::string_view sVector, Vec3& out) {
    std::string text;
    for (char c : sVector) {
        if (c != '(' && c != ')') text += c;
    }
    // Parsed into a local first, so out keeps its old value when any component fails.
    Vec3 parsed;
    std::string_view rest = text;
    for (int axis = 0; axis < 3; ++axis) {
        size_t comma = rest.find(',');
        if (comma == std::string_view::npos && axis < 2) return false;
        std::string_view part = Strings::Trim(rest.substr(0, comma));
        // from_chars does not accept a leading plus sign, so it is removed here.
        if (!part.empty() && part.front() == '+') part.remove_prefix(1);
        float value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number must fill the whole part: "1.5f" stops early and is rejected, and an empty
        // part yields an error.
        if (error != std::errc() || end != part.data() + part.size()) return false;
        parsed[axis] = value;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    out = parsed;
    return true;
}

// Offset of the first child, chosen so that the middle, last or first child sits at 0. Five
// children 2 apart start at -4 for Middle (running to 4), at -8 for Last (ending at 0) and at 0
// for First.
float SortExtension::GetStartPosBySortMode(SortAnchor mode, size_t totalChildCount, float distance) {
    float n = static_cast<float>(totalChildCount);
    switch (mode) {
        case SortAnchor::Middle:
            return (1 - n) * distance * 0.5f;
        case SortAnchor::Last:
            return (1 - n) * distance;
        case SortAnchor::First:
        // A mode value outside the enum is treated like First.
        default:
            return 0;
    }
}

void SortExtension::SortChildByX(Transform& target, SortAnchor mode, float distance) {
    // The setter passed in writes x alone, so the children keep their y and z.
    Sort(target, mode, distance, [](Transform& t, float v) { TransformExtension::SetLocalPositionX(t, v); });
}

void SortExtension::SortChildByY(Transform& target, SortAnchor mode, float distance) {
    Sort(target, mode, distance, [](Transform& t, float v) { TransformExtension::SetLocalPositionY(t, v); });
}

void SortExtension::SortChildByZ(Transform& target, SortAnchor mode, float distance) {
    Sort(target, mode, distance, [](Transform& t, float v) { TransformExtension::SetLocalPositionZ(t, v); });
}

void ObjectsSort::Describe(Type<ObjectsSort>& type) {
    type.Base<Component>()
        .Field("autoSort", &ObjectsSort::autoSort)
        .Field("sortMode", &ObjectsSort::sortMode)
        .Field("sortByX", &ObjectsSort::sortByX)
        .Field("distanceBetweenX", &ObjectsSort::distanceBetweenX)
        .Field("sortByY", &ObjectsSort::sortByY)
        .Field("distanceBetweenY", &ObjectsSort::distanceBetweenY)
        .Field("sortByZ", &ObjectsSort::sortByZ)
        .Field("distanceBetweenZ", &ObjectsSort::distanceBetweenZ)
        .Action("Sort", &ObjectsSort::Sort);
}

// Each enabled axis is laid out independently and leaves the others alone, so their order does not
// matter, and enabling two produces a diagonal row. With none enabled nothing moves.
void ObjectsSort::Sort() {
    if (sortByX) SortExtension::SortChildByX(GetTransform(), sortMode, distanceBetweenX);
    if (sortByY) SortExtension::SortChildByY(GetTransform(), sortMode, distanceBetweenY);
    if (sortByZ) SortExtension::SortChildByZ(GetTransform(), sortMode, distanceBetweenZ);
}

}  // namespace clackrun
