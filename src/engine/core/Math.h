#pragma once
// The engine's maths on glm, in 32-bit floats. Left-handed: +X right, +Y up,
// +Z forward. Angles are degrees unless a name says radians. Euler angles are
// applied Z, then X, then Y, and read back in 0..360.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Time.h"

namespace clackrun {

template <class T>
class Type;

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kLeft{-1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kDown{0, -1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kBack{0, 0, -1};
inline const Quat kIdentity{1, 0, 0, 0};  // glm order: w, x, y, z

// Scalars.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where v lies between a and b, clamped to 0..1; 0 when a equals b.
float InverseLerp(float a, float b, float v);
// Steps current toward target by at most maxDelta; a negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);
// Critically damped spring toward target, settling in about smoothTime seconds.
// velocity (units per second) is carried between calls; maxSpeed caps the speed.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed = kInfinity,
                 float deltaTime = Time::Delta());
// t wrapped into [0, length).
float Repeat(float t, float length);
// t bounced between 0 and length.
float PingPong(float t, float length);
// The shortest signed turn from current to target, in -180..180.
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Equal within a relative tolerance of 1e-6, or a few float epsilons near zero.
bool Approximately(float a, float b);
// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}

// Rounding: plain rounding is half to even (2.5 -> 2, 3.5 -> 4).
float Round(float v);
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);
// value rounded to `decimals` places, half to even on value * 10^decimals.
double RoundHalfEven(double value, int decimals = 0);
// value rounded to `decimals` places, halves away from zero.
double RoundHalfAway(double value, int decimals = 0);

// Vectors.
inline float Distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}
inline float SqrDistance(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return glm::dot(d, d);
}
inline float SqrMagnitude(Vec3 v) {
    return glm::dot(v, v);
}
// Unit vector, or zero for vectors shorter than 1e-5.
Vec3 Normalize(Vec3 v);
Vec2 Normalize(Vec2 v);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec3 ClampMagnitude(Vec3 v, float maxLength);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
Vec3 Project(Vec3 v, Vec3 onNormal);
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
// Degrees between two directions, 0..180; 0 if either is zero.
float Angle(Vec3 from, Vec3 to);
// As Angle, signed by the turn about axis (clockwise seen from the axis' tip is positive).
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed = kInfinity,
                float deltaTime = Time::Delta());

// Rotations.
// Ry * Rx * Rz, degrees.
Quat Euler(float x, float y, float z);
inline Quat Euler(Vec3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}
// Euler degrees of q, each in [0, 360). At a pitch of +-90 degrees the roll reads 0.
Vec3 EulerAngles(Quat q);
Quat AngleAxis(float degrees, Vec3 axis);
// The rotation that turns +Z to forward with +Y as near up as it can; identity for a zero forward.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
// Shortest-path spherical interpolation; t clamped to 0..1.
Quat Slerp(Quat a, Quat b, float t);
Quat SlerpUnclamped(Quat a, Quat b, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
// Degrees between two rotations, 0..180.
float Angle(Quat a, Quat b);
inline Vec3 Forward(Quat q) {
    return q * kForward;
}
inline Vec3 Right(Quat q) {
    return q * kRight;
}
inline Vec3 Up(Quat q) {
    return q * kUp;
}

}  // namespace Math

// A colour as authored: linear r, g, b, a in 0..1 (values outside are kept).
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", the '#' optional; none for anything else.
    static std::optional<Color> ParseHex(std::string_view text);
    // "RRGGBB" or "RRGGBBAA", upper case, each channel clamped and rounded to 0..255.
    std::string ToHex(bool withAlpha = false) const;

    // h, s, v in 0..1; alpha 1.
    static Color FromHsv(float h, float s, float v);
    // (h, s, v), each 0..1.
    Vec3 ToHsv() const;

    static Color Lerp(Color x, Color y, float t);

    Vec4 ToVec4() const { return {r, g, b, a}; }
    friend bool operator==(const Color&, const Color&) = default;
    friend Color operator*(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
};

// An axis-aligned rectangle; (x, y) is its lower-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Position() const { return {x, y}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Includes the lower and left edges, excludes the upper and right ones.
    bool Contains(Vec2 p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }
    // True when the interiors share area; touching edges do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// An axis-aligned box in world units.
struct Bounds {
    // A field of this type is written [center, extents].
    static void Describe(Type<Bounds>& type);
    Vec3 center{0};
    Vec3 extents{0};  // half the size

    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vec3 Size() const { return extents * 2.0f; }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    void SetMinMax(Vec3 min, Vec3 max) { *this = FromMinMax(min, max); }
    void Encapsulate(Vec3 point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    void Encapsulate(const Bounds& b) { SetMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max())); }
    // Grows the size (not the extents) by amount on every axis.
    void Expand(float amount) { extents += Vec3(amount * 0.5f); }
    // Both inclusive of the faces.
    bool Contains(Vec3 p) const {
        Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& b) const {
        Vec3 lo = Min(), hi = Max(), blo = b.Min(), bhi = b.Max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }
    Vec3 ClosestPoint(Vec3 p) const { return glm::clamp(p, Min(), Max()); }
    float SqrDistance(Vec3 p) const { return Math::SqrDistance(ClosestPoint(p), p); }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace clackrun
