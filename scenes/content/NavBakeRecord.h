#pragma once
// NavBakeRecord: the agent values a level's navigation mesh is baked with when the level loads.
// World units and degrees; the scene builder copies them into the engine's bake settings.

namespace strike {

struct NavBakeRecord {
    float agentRadius = 0.4f;   // [> 0] clearance kept from walls; corridors need 2 × this at least
    float agentHeight = 1.8f;   // [> 0] headroom a floor needs to be walkable
    float agentMaxClimb = 0.4f; // [>= 0] highest step walked up without a ramp
    float agentMaxSlope = 40.f; // (0, 90) steepest walkable ramp, degrees
};

} // namespace strike
