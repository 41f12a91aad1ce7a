#pragma once
// DefaultLayerNames: a guard under which the physics layer names start from the engine's defaults
// and go back to them afterwards, whatever names a test gave layers meanwhile.

#include "platform/physics/Layers.h"

namespace strike::test {

class DefaultLayerNames {
public:
    DefaultLayerNames() { Layers::resetNames(); }
    ~DefaultLayerNames() { Layers::resetNames(); }
    DefaultLayerNames(const DefaultLayerNames&) = delete;
    DefaultLayerNames& operator=(const DefaultLayerNames&) = delete;
};

} // namespace strike::test
