#pragma once
// ObjectiveRecord: a mission object placed in a level: the bomb to pick up, where it is planted,
// the planted bomb and its explosion, the hostages. The scene builder creates the object and sets
// the level controller's reference to it (planted bomb, explosion effect).

#include "scenes/content/EnumNames.h"

#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>

namespace strike {

struct ObjectiveRecord {
    enum class Kind {
        BombPickup,    // the bomb lying where the player collects it
        PlantingPlace, // the marker where the bomb is planted
        PlantedBomb,   // shown once planted (hidden until then)
        Explosion,     // the explosion effect at the planted bomb
        Hostage,       // one captive to be reached
    };

    Kind kind = Kind::Hostage;
    std::string name; // optional label
    glm::vec3 position{0.f};
    float yaw = 0.f; // degrees
};

// JSON spellings: "bombPickup", "plantingPlace", "plantedBomb", "explosion", "hostage".
std::span<const EnumName<ObjectiveRecord::Kind>> objectiveKindNames();
std::string_view objectiveKindName(ObjectiveRecord::Kind kind);

} // namespace strike
