/*
 * Stateless helpers for stepping, smoothing, angles and rotations. The angle functions build on
 * wrapAngle360 and deltaAngle, so they take the short way round, while the rotation functions
 * normalise their results to keep rounding from building up. smoothDamp is the one that writes
 * back to its caller, through velocity.
 */
#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

namespace strike::math {

// From 2 towards 10 by 3 gives 5; from 8 the gap of 2 is within the step, so exactly 10 is
// returned.
float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    glm::vec3 d = target - current;
    float dist = glm::length(d);
    // The zero test keeps the division below from running on a zero distance.
    if (dist <= maxDelta || dist == 0.f) return target;
    return current + d / dist * maxDelta;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Keeps omega finite when the caller passes a zero smoothTime.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the distance chased, and so the speed; with the default infinite maxSpeed it changes
    // nothing.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the original target.
    if ((original - current > 0.f) == (output > original)) {
        output = original;
        // A zero deltaTime reaches this line when current already equals target, and would
        // otherwise divide zero by zero.
        velocity = deltaTime > 0.f ? (output - original) / deltaTime : 0.f;
    }
    return output;
}

glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    glm::vec3 original = target;
    float maxChange = maxSpeed * smoothTime;
    float len = glm::length(change);
    if (len > maxChange && len > 0.f) change = change / len * maxChange;
    glm::vec3 goal = current - change;
    glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    glm::vec3 output = goal + (change + temp) * exp;
    // A positive dot product means the output lies beyond the target as seen from current, the
    // vector form of the overshoot test.
    if (glm::dot(original - current, output - original) > 0.f) {
        output = original;
        velocity = glm::vec3(0.f);
    }
    return output;
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}
// An empty range gives 0 instead of dividing by zero.
float inverseLerp(float a, float b, float value) { return a == b ? 0.f : clamp01((value - a) / (b - a)); }

float clampAngle(float angle, float min, float max) {
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return std::clamp(angle, min, max);
}

float wrapAngle360(float angle) {
    float a = std::fmod(angle, 360.f);
    if (a < 0.f) a += 360.f;
    // A tiny negative remainder such as -0.000001 plus 360 rounds to 360 itself, which this turns
    // into 0.
    if (a >= 360.f) a -= 360.f;
    return a;
}

// From 350 to 10 the raw difference of -340 wraps to 20; from 10 to 350 it is 340, which becomes
// -20.
float deltaAngle(float current, float target) {
    float d = wrapAngle360(target - current);
    if (d > 180.f) d -= 360.f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d rather than target to keep to the short way: 350 towards 10 by 5 aims at
    // 370 and gives 355.
    return moveTowards(current, current + d, maxDelta);
}

glm::quat fromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 toEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the element just past 1, where asin would give NaN.
    float sx = std::clamp(-at(1, 2), -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With pitch at about 90 degrees up or down, yaw and roll turn about the same axis, so
        // roll is set to 0 and yaw takes the whole turn.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    return {wrapAngle360(deg.x), wrapAngle360(deg.y), wrapAngle360(deg.z)};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    // A forward of almost no length has no direction, so the identity is returned.
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    // One length serves the tests and the normalising (glm's normalize is r * (1 / length(r))).
    float rLen = glm::length(r);
    if (rLen < 1e-6f) { // looking straight up or down
        r = glm::cross(glm::vec3(0, 0, 1), f);
        rLen = glm::length(r);
    }
    // Still no side axis when forward lies along z and up does too; x is then at right angles to
    // it.
    if (rLen < 1e-6f) {
        r = glm::vec3(1, 0, 0);
        rLen = 1.f;
    }
    r = r * (1.f / rLen);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float a = angle(from, to);
    if (a <= maxDegrees || a == 0.f) return to;
    // The share of the arc to cover: 30 degrees of a 90 degree gap gives a third.
    return glm::normalize(glm::slerp(from, to, maxDegrees / a));
}

float angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps acos in range.
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return glm::degrees(2.f * std::acos(d));
}

float angle(const glm::vec3& a, const glm::vec3& b) {
    float denom = glm::length(a) * glm::length(b);
    if (denom < 1e-12f) return 0.f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denom, -1.f, 1.f)));
}

} // namespace strike::math
