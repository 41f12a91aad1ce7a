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

} // namespace strike::lanes
