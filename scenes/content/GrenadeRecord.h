#pragma once
// GrenadeRecord: a thrown weapon of the kit. weapons.json lists the grenade first and the
// flash-bang second: the HUD's grenade button takes grenade 1 and the flash-bang button grenade 2.

#include "scenes/content/EnumNames.h"

#include <span>
#include <string>

namespace strike {

struct GrenadeRecord {
    enum class Kind {
        Frag,  // damages everything within radius
        Flash, // blinds enemies within radius
    };

    std::string name;
    std::string model;
    Kind kind = Kind::Frag;
    float fuse = 3.f;        // [> 0] seconds from the throw to the burst
    float radius = 6.f;      // [> 0] reach of the burst
    float damage = 0.f;      // [> 0 for a frag] hit points at the centre, falling to 0 at the radius
    float blindTime = 0.f;   // [> 0 for a flash] seconds an enemy at the centre stays blinded
    float throwSpeed = 12.f; // [> 0] launch speed, units per second
};

// JSON spellings: "frag", "flash".
std::span<const EnumName<GrenadeRecord::Kind>> grenadeKindNames();

} // namespace strike
