#pragma once
// RaycastHit: one hit of a ray, line or sphere cast. The pointers are valid for the rest of the
// frame (colliders are destroyed at its end); keep a Ref<Collider> to hold on to the collider
// longer.

#include "platform/core/GameObject.h"

#include <glm/vec3.hpp>
#include <string>

namespace strike {

class Collider;

struct RaycastHit {
    glm::vec3 point{0.f};  // world point of contact
    glm::vec3 normal{0.f}; // unit surface normal at the point, facing the query
    float distance = 0.f;  // world units from the origin (for a sphere cast, how far its centre travelled)
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    Transform* transform = nullptr;

    const std::string& tag() const { return object->tag(); }
    bool compareTag(std::string_view t) const { return object->compareTag(t); }
};

} // namespace strike
