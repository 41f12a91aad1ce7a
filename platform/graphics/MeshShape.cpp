/*
 * Gives each MeshShape a fixed display name; a value outside the enum matches no case and comes
 * out as "Unknown".
 */
#include "platform/graphics/MeshShape.h"

namespace strike {

const char* meshShapeName(MeshShape shape) {
    switch (shape) {
    case MeshShape::Box:
        return "Box";
    case MeshShape::Ramp:
        return "Ramp";
    case MeshShape::Sphere:
        return "Sphere";
    case MeshShape::Capsule:
        return "Capsule";
    case MeshShape::Cylinder:
        return "Cylinder";
    case MeshShape::Quad:
        return "Quad";
    }
    return "Unknown";
}

} // namespace strike
