#pragma once
// QueryTriggers: whether a query reports trigger colliders (volumes that detect, never block).

namespace strike {

enum class QueryTriggers {
    Ignore,  // triggers are passed through (the default: shots and sight lines ignore zones)
    Collide, // triggers are reported like solid colliders
};

} // namespace strike
