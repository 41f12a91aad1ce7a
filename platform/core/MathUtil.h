#pragma once
// The engine's math conventions: world units, seconds, degrees; y up; +z forward, +x right.
// Euler angles are (pitch about x, yaw about y, roll about z), applied roll first, then pitch,
// then yaw. Positive pitch looks down, positive yaw turns right.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace strike::math {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Steps `current` toward `target` by at most `maxDelta`, landing exactly on the target.
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// Critically damped smoothing toward `target`, reaching it in about `smoothTime` seconds.
// `velocity` is kept by the caller between calls. Never overshoots the target.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = kInfinity);

// Interpolation with t clamped to [0, 1]; lerpUnclamped does not clamp.
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
float inverseLerp(float a, float b, float value);
float clamp01(float v);

// Wraps an angle into [-360, 360] once, then clamps it to [min, max] (the usual look-limit helper).
float clampAngle(float angle, float min, float max);
// Shortest signed difference from `current` to `target`, in (-180, 180].
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);
// An angle in [0, 360).
float wrapAngle360(float angle);

// Rotation from Euler angles in degrees, and back (angles in [0, 360)).
glm::quat fromEuler(const glm::vec3& degrees);
glm::vec3 toEuler(const glm::quat& q);
// Rotation that looks along `forward` with `up` kept as close as possible to up.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// Rotates `from` toward `to` by at most `maxDegrees`.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// Angle in degrees between two rotations / two vectors.
float angle(const glm::quat& a, const glm::quat& b);
float angle(const glm::vec3& a, const glm::vec3& b);

} // namespace strike::math
