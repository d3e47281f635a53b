/*
 * Math helpers for scalars, angles, vectors, rotations and colors, and the field description of
 * Bounds. Angles are taken and returned in degrees, and the angle functions build on Repeat and
 * DeltaAngle to go the short way round. Vectors too short to have a direction normalize to zero,
 * which the rotation builders turn into the identity. Most functions keep no state; SmoothDamp is
 * the exception, as the caller must hand the same velocity back on the next step.
 */
#include "engine/core/Math.h"

#include "engine/core/Type.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace clackrun::Math {

// Equal ends give 0 instead of a division by zero. It also works with a above b.
float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Steps a critically damped spring by its closed solution rather than by adding up forces, so
// large time steps stay stable.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);  // e^-x to within 0.1%
    float goal = target;
    // Speed is limited by limiting the distance that the spring sees. The target is then moved to
    // match, while goal keeps the real one for the overshoot test.
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the goal.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = deltaTime > 0 ? (output - goal) / deltaTime : 0.0f;
    }
    return output;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 goal = target;
    // Clamps the vector as a whole, so the speed limit does not bend the direction of travel.
    Vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = target + (change + temp) * decay;
    // Positive when the result lies beyond the goal in the direction of travel.
    if (glm::dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        velocity = Vec3(0);
    }
    return output;
}

float Repeat(float t, float length) {
    // Rounding down makes negative input wrap upwards: -30 with length 360 gives 330. The length
    // must be above zero.
    float r = t - std::floor(t / length) * length;
    // For a tiny negative t the sum can round up to length itself, which has to read as 0.
    return r >= length ? 0.0f : Clamp(r, 0.0f, length);
}

float PingPong(float t, float length) {
    // One full trip is twice the length: with length 3, t = 4 is on the way back at 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    // The result lies above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is -20.
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta, the same direction as target but without the jump at 360: from 350
    // towards 10 by 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    // The tolerance grows with the larger value; the fixed floor lets numbers near zero match.
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

namespace {
double HalfEven(double v) {
    double r = std::round(v);  // halves away from zero
    // On an exact half, rounding at half size and doubling gives the even neighbour: 2.5 becomes
    // 1.25, then 1, then 2, while 3.5 ends at 4.
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v * 0.5);
    return r;
}
}  // namespace

float Round(float v) {
    return static_cast<float>(HalfEven(v));
}
int RoundToInt(float v) {
    return static_cast<int>(HalfEven(v));
}
int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}

double RoundHalfEven(double value, int decimals) {
    if (decimals <= 0) return HalfEven(value);
    double power = std::pow(10.0, decimals);
    // The tie is judged on the scaled double, after the multiplication has rounded.
    return HalfEven(value * power) / power;
}

double RoundHalfAway(double value, int decimals) {
    if (decimals <= 0) return std::round(value);
    double power = std::pow(10.0, decimals);
    return std::round(value * power) / power;
}

Vec3 Normalize(Vec3 v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0);
}

Vec2 Normalize(Vec2 v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec2(0);
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vec3 ClampMagnitude(Vec3 v, float maxLength) {
    float sqr = glm::dot(v, v);
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    Vec3 d = target - current;
    float sqr = glm::dot(d, d);
    // The sign check is needed because squaring hides it: a negative step must move away from the
    // target, not count as arrival.
    if (sqr == 0.0f || (maxDistanceDelta >= 0 && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

Vec3 Project(Vec3 v, Vec3 onNormal) {
    float sqr = glm::dot(onNormal, onNormal);
    if (sqr < std::numeric_limits<float>::epsilon()) return Vec3(0);
    // Dividing by the squared length means that onNormal need not be a unit vector.
    return onNormal * (glm::dot(v, onNormal) / sqr);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
    return v - Project(v, planeNormal);
}

float Angle(Vec3 from, Vec3 to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos gives NaN.
    float c = Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Quat Euler(float x, float y, float z) {
    Quat qx = glm::angleAxis(x * kDeg2Rad, kRight);
    Quat qy = glm::angleAxis(y * kDeg2Rad, kUp);
    Quat qz = glm::angleAxis(z * kDeg2Rad, kForward);
    // The rightmost factor applies first: roll about z, then pitch about x, then yaw about y.
    // EulerAngles undoes this very order.
    return qy * qx * qz;
}

Vec3 EulerAngles(Quat q) {
    // Matrix entries of Ry * Rx * Rz, in double so near-vertical pitches keep their yaw.
    double w = q.w, x = q.x, y = q.y, z = q.z;
    double n = w * w + x * x + y * y + z * z;
    if (n == 0) return Vec3(0);
    // Dividing by the squared norm allows for quaternions that are not quite unit length.
    double s = 2.0 / n;
    double m00 = 1 - s * (y * y + z * z), m01 = s * (x * y - w * z);
    double m10 = s * (x * y + w * z), m11 = 1 - s * (x * x + z * z);
    double m02 = s * (x * z + w * y), m12 = s * (y * z - w * x), m22 = 1 - s * (x * x + y * y);
    // Column 2 (forward) is (cos x sin y, -sin x, cos x cos y); row 1 starts (cos x sin z, cos x cos z).
    double sinX = std::clamp(-m12, -1.0, 1.0);
    double cosX = std::sqrt(m02 * m02 + m22 * m22);
    double ax = std::atan2(sinX, cosX);
    double ay, az;
    if (cosX > 1e-6) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only yaw minus (or plus) roll is defined, so roll reads 0.
        ay = std::atan2(sinX > 0 ? m01 : -m01, m00);
        az = 0;
    }
    auto wrap = [](double radians) {
        double d = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
        if (d < 0) d += 360.0;
        auto f = static_cast<float>(d);
        // A double just below 360 can round up to 360 as a float, so it is folded to 0 after the
        // cast.
        return f >= 360.0f ? 0.0f : f;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = Normalize(axis);
    if (n == Vec3(0)) return kIdentity;
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = Normalize(forward);
    if (f == Vec3(0)) return kIdentity;
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) return FromToRotation(kForward, f);  // up is parallel to forward
    r = glm::normalize(r);
    // The given up is only a hint. It is rebuilt here at right angles to forward, so that the
    // matrix is a pure rotation.
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = Normalize(from), b = Normalize(to);
    if (a == Vec3(0) || b == Vec3(0)) return kIdentity;
    return glm::rotation(a, b);
}

Quat Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    float c = glm::dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (c < 0) {
        b = -b;
        c = -c;
    }
    // For nearly equal rotations sin(theta) is close to zero and the division below would lose
    // precision, so a straight blend is used.
    if (c > 0.9995f) return glm::normalize(a + (b - a) * t);
    float theta = std::acos(c);
    float sinTheta = std::sin(theta);
    return glm::normalize(a * (std::sin((1 - t) * theta) / sinTheta) + b * (std::sin(t * theta) / sinTheta));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Turns by the share of the angle allowed: 30 of 90 degrees is t = 1/3. The unclamped form
    // lets a negative maxDegrees turn away from the goal.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // A quaternion holds half the angle, hence the factor 2. Nearly equal rotations read as
    // exactly 0, which lets RotateTowards finish on its goal.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

}  // namespace clackrun::Math

namespace clackrun {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::ParseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int per = n <= 4 ? 1 : 2;
    // Alpha stays 1 when the text has three or six digits.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * per < n; ++i) {
        int hi = HexDigit(text[i * per]);
        int lo = per == 2 ? HexDigit(text[i * per + 1]) : hi;  // "#F80" means "#FF8800"
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex(bool withAlpha) const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (float c : {r, g, b, a}) {
        if (out.size() == 6 && !withAlpha) break;
        // Clamped first so that it fits two digits; 0.5 becomes 127.5, rounds to 128 and is
        // written "80".
        int v = static_cast<int>(std::lround(Math::Clamp01(c) * 255.0f));
        out += kDigits[v >> 4];
        out += kDigits[v & 15];
    }
    return out;
}

Color Color::FromHsv(float h, float s, float v) {
    if (s <= 0) return {v, v, v, 1};
    // Hue is counted in turns, so 1.25 is the same as 0.25. The whole part of hh picks one of six
    // sectors and f is the position inside it: hue 0.5 gives sector 3, cyan at full saturation.
    float hh = Math::Repeat(h, 1.0f) * 6.0f;
    int sector = static_cast<int>(hh) % 6;
    float f = hh - std::floor(hh);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

Vec3 Color::ToHsv() const {
    float maxC = std::max({r, g, b}), minC = std::min({r, g, b});
    float delta = maxC - minC;
    float h = 0;
    if (delta > 0) {
        if (maxC == r)
            h = (g - b) / delta;
        else if (maxC == g)
            h = 2 + (b - r) / delta;
        else
            h = 4 + (r - g) / delta;
        h /= 6;
        // When red is the largest and blue is above green the hue comes out negative: (1, 0, 0.5)
        // gives -0.083, which wraps to 0.917.
        if (h < 0) h += 1;
    }
    return {h, maxC > 0 ? delta / maxC : 0.0f, maxC};
}

Color Color::Lerp(Color x, Color y, float t) {
    t = Math::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

}  // namespace clackrun

namespace clackrun {

void Bounds::Describe(Type<Bounds>& type) {
    type.Compact().Field("center", &Bounds::center).Field("extents", &Bounds::extents);
}

}  // namespace clackrun
