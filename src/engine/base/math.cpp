/*
 * Does the arithmetic for colours, rectangles, boxes, rays, angles and rotations on top of glm.
 * The Normalized functions give zero or the identity for input too short to have a direction, and
 * the rotation builders rest on that to avoid dividing by zero. Nothing is remembered between
 * calls; the velocity of SmoothDamp belongs to the caller.
 */
#include "engine/base/math.h"

#include <charconv>

#include <glm/gtx/quaternion.hpp>

namespace {

constexpr float kTinyLength = 1e-5f;

template <class Vector>
Vector UnitOrZero(Vector v) {
  const float length = glm::length(v);
  return length > kTinyLength ? v / length : Vector(0);
}

// Solves the critically damped spring exactly over `delta`, so a long frame stays stable and two
// half steps match a whole one but for rounding. From 0 to 10 at rest, with smoothTime 1 and delta
// 1: omega is 2, decay 0.135, drift -20, so the result is about 5.9 and the velocity 5.4.
template <class T>
T Damp(T from, T to, T& velocity, float smoothTime, float delta) {
  const float omega = 2 / std::max(smoothTime, 0.0001f);
  const float decay = std::exp(-omega * delta);
  const T offset = from - to;
  const T drift = (velocity + omega * offset) * delta;
  velocity = (velocity - omega * drift) * decay;
  return to + (offset + drift) * decay;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  uint32_t bits = 0;
  const char* end = text.data() + text.size();
  // Parsing must reach the end of the text, so "12g456" is refused rather than read as 12.
  if (std::from_chars(text.data(), end, bits, 16).ptr != end) return std::nullopt;
  // With eight digits the low byte is alpha: "ff000080" is red at 128/255, about 0.5.
  return text.size() == 6 ? Hex(bits) : Hex(bits >> 8, float(bits & 255) / 255);
}

Color Color::Lighter(float amount) const { return math::Lerp(*this, White().WithAlpha(a), amount); }

Color Color::Darker(float amount) const { return math::Lerp(*this, Black().WithAlpha(a), amount); }

std::string Color::ToHex() const {
  const auto byte = [](float part) { return math::RoundToInt(math::Clamp01(part) * 255); };
  const std::string rgb = fmt::format("#{:02x}{:02x}{:02x}", byte(r), byte(g), byte(b));
  return byte(a) == 255 ? rgb : fmt::format("{}{:02x}", rgb, byte(a));
}

Rect Rect::Intersection(const Rect& other) const {
  const Vec2 min = glm::max(Min(), other.Min());
  // The upper corner is held at or above the lower one, so rectangles that lie apart give a size
  // of zero, never a negative one.
  return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
}

// The point is tested as a box without size, so points on a face count as inside.
bool Bounds::Contains(Vec3 point) const { return Intersects({point, Vec3(0)}); }

bool Bounds::Intersects(const Bounds& other) const {
  return glm::all(glm::lessThanEqual(glm::abs(other.center - center), extents + other.extents));
}

void Bounds::Encapsulate(Vec3 point) { *this = FromCorners(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
  Bounds result{Vec3(matrix * Vec4(center, 1)), Vec3(0)};
  // Absolute values make each axis add its full reach, so the result encloses the turned box:
  // extents of 1 turned by 45 degrees about y become 1.41 in x and z.
  for (int i = 0; i < 3; ++i) result.extents += glm::abs(Vec3(matrix[i])) * extents[i];
  return result;
}

std::optional<float> Ray::DistanceToPlane(Vec3 pointOnPlane, Vec3 normal) const {
  const float approach = glm::dot(direction, normal);
  // A ray nearly parallel to the plane counts as a miss, which also avoids a division by almost
  // zero.
  if (std::abs(approach) < kTinyLength) return std::nullopt;
  const float distance = glm::dot(pointOnPlane - origin, normal) / approach;
  return distance >= 0 ? std::optional(distance) : std::nullopt;
}

namespace math {

bool Approximately(float a, float b) {
  // The tolerance is relative, with a tiny floor for values near zero: 1000 and 1000.0005 match, 0
  // and 0.0005 don't.
  return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-12f);
}

Color LerpUnclamped(Color a, Color b, float t) {
  const Vec4 mixed = LerpUnclamped(a.ToVec4(), b.ToVec4(), t);
  return {mixed.r, mixed.g, mixed.b, mixed.a};
}

Quat LerpUnclamped(Quat a, Quat b, float t) { return Normalized(glm::slerp(a, b, t)); }

float InverseLerp(float a, float b, float value) { return a == b ? 0 : Clamp01((value - a) / (b - a)); }

float SmoothStep(float from, float to, float t) {
  return LerpUnclamped(from, to, glm::smoothstep(0.f, 1.f, t));
}

float Repeat(float value, float length) {
  // The floor wraps negative values upward: -30 with length 360 gives 330. The clamp catches
  // rounding past either end.
  return Clamp(value - std::floor(value / length) * length, 0, length);
}

// Rises to `length` and falls back: 3 with length 2 gives 1.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float DeltaAngle(float from, float to) {
  // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340, which becomes
  // -20.
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float from, float to, float maxStep) {
  return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  return glm::distance(from, to) <= maxStep ? to : from + Normalized(to - from) * maxStep;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float delta) {
  return Damp(from, to, velocity, smoothTime, delta);
}

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float delta) {
  return Damp(from, to, velocity, smoothTime, delta);
}

Vec2 Normalized(Vec2 v) { return UnitOrZero(v); }

Vec3 Normalized(Vec3 v) { return UnitOrZero(v); }

Quat Normalized(Quat q) { return glm::length(q) > kTinyLength ? glm::normalize(q) : Quat(1, 0, 0, 0); }

Vec3 ClampLength(Vec3 v, float maxLength) {
  return glm::length(v) > maxLength ? Normalized(v) * maxLength : v;
}

float Angle(Vec3 from, Vec3 to) {
  // Needs no unit vectors, and stays accurate for nearly parallel ones, where an arc cosine would
  // not.
  return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * RadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

float Angle(Quat from, Quat to) {
  // q and -q are the same rotation, hence the absolute value; the limit of 1 keeps rounding from
  // making acos return NaN.
  return 2 * std::acos(std::min(std::abs(glm::dot(from, to)), 1.f)) * RadToDeg;
}

Quat Euler(Vec3 degrees) {
  return AngleAxis(degrees.y, axis::Up) * AngleAxis(degrees.x, axis::Right) *
         AngleAxis(degrees.z, axis::Forward);
}

Vec3 EulerAngles(Quat rotation) {
  const glm::mat3 m = glm::mat3_cast(Normalized(rotation));
  // Rounding can push the sine just past 1, where asin would give NaN.
  const float sinPitch = Clamp(-m[2][1], -1, 1);
  Vec3 radians(std::asin(sinPitch), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1]));
  if (std::abs(sinPitch) > 0.99999f) {
    // Looking straight up or down, yaw and roll are one turn.
    radians = {radians.x, std::atan2(-m[0][2], m[0][0]), 0};
  }
  Vec3 degrees = radians * RadToDeg;
  // A tiny negative angle is rounding noise: it becomes a tiny positive one instead of nearly 360.
  for (int i = 0; i < 3; ++i) degrees[i] = degrees[i] < -1e-4f ? degrees[i] + 360 : std::abs(degrees[i]);
  return degrees;
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  return unit == Vec3(0) ? Quat(1, 0, 0, 0) : glm::angleAxis(degrees * DegToRad, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  const Vec3 x = Normalized(glm::cross(up, z));
  // `forward` is zero or parallel to `up`, so no right-hand axis can be found; the roll is then
  // whatever the shortest turn gives.
  if (x == Vec3(0)) return FromToRotation(axis::Forward, z);
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 start = Normalized(from);
  const Vec3 end = Normalized(to);
  return start == Vec3(0) || end == Vec3(0) ? Quat(1, 0, 0, 0) : glm::rotation(start, end);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 matrix = glm::mat4_cast(rotation);
  // Scaling the columns applies the scale before the rotation, along the object's own axes.
  for (int i = 0; i < 3; ++i) matrix[i] *= scale[i];
  matrix[3] = Vec4(position, 1);
  return matrix;
}

}  // namespace math
