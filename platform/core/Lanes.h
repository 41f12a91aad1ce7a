#pragma once
// Lanes: four floats as one value, for the maths a frame does thousands of times (world poses,
// collider boxes). Every operator works lane by lane with the very IEEE operation glm's scalar
// code does, so a formula written on lanes with glm's operands in glm's order gives glm's bits,
// in a fraction of the instructions. Nothing here reorders a sum or fuses a multiply and an add;
// a build that lets the compiler contract (-ffp-contract=fast with FMA) changes both alike.

#include <cstddef>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

namespace strike::lanes {

using Lanes = float __attribute__((vector_size(16)));

inline Lanes load(const glm::vec4& v) {
    Lanes l;
    std::memcpy(&l, &v, sizeof l);
    return l;
}
// (x, y, z, w): glm keeps a quaternion's members in that order.
static_assert(offsetof(glm::quat, x) == 0 && offsetof(glm::quat, w) == 3 * sizeof(float));
inline Lanes load(const glm::quat& q) {
    Lanes l;
    std::memcpy(&l, &q, sizeof l);
    return l;
}
inline void store(glm::vec4& v, const Lanes& l) { std::memcpy(&v, &l, sizeof l); }
inline Lanes splat(float f) { return Lanes{f, f, f, f}; }
// The lanes a, b, c, d of v, in that order.
template <int a, int b, int c, int d> Lanes pick(const Lanes& v) {
    return __builtin_shufflevector(v, v, a, b, c, d);
}

// glm's cross(a, b) on the first three lanes.
inline Lanes cross(const Lanes& a, const Lanes& b) {
    return pick<1, 2, 0, 3>(a) * pick<2, 0, 1, 3>(b) - pick<1, 2, 0, 3>(b) * pick<2, 0, 1, 3>(a);
}

// glm's q * v: v turned by the unit quaternion q.
inline glm::vec3 rotate(const glm::quat& q, const glm::vec3& v) {
    const Lanes turn = load(q); // its axis part in the first three lanes
    const Lanes point = {v.x, v.y, v.z, 0.f};
    const Lanes uv = cross(turn, point);
    const Lanes uuv = cross(turn, uv);
    const Lanes r = point + ((uv * pick<3, 3, 3, 3>(turn)) + uuv) * splat(2.f);
    return {r[0], r[1], r[2]};
}

// glm's left * right for quaternions: each lane the same three sums of the same products, in
// glm's order.
inline glm::quat multiply(const glm::quat& left, const glm::quat& right) {
    const Lanes p = load(left), q = load(right); // x, y, z, w
    const Lanes sign = {1.f, 1.f, 1.f, -1.f};
    const Lanes r = ((pick<3, 3, 3, 3>(p) * q + sign * (pick<0, 1, 2, 0>(p) * pick<3, 3, 3, 0>(q))) +
                     sign * (pick<1, 2, 0, 1>(p) * pick<2, 0, 1, 1>(q))) -
                    pick<2, 0, 1, 2>(p) * pick<1, 2, 0, 2>(q);
    glm::quat out;
    std::memcpy(&out, &r, sizeof out);
    return out;
}

} // namespace strike::lanes
