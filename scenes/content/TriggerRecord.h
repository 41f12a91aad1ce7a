#pragma once
// TriggerRecord: a box-shaped scene event of a level. When the player enters it, it calls a named
// operation of the mission or level controller (see SceneOperation).

#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace strike {

struct TriggerRecord {
    std::string name; // optional label
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};         // [> 0] full extents, axis-aligned
    std::string operation;       // a known scene operation name
    std::optional<int> argument; // given exactly when the operation takes one (damage amount)
    bool once = true;            // the trigger switches itself off after the first call
};

} // namespace strike
