#pragma once
// NavCrowd: the DetourCrowd that moves a scene's agents, owned by the scene's NavMesh. Every
// enabled NavMeshAgent is attached here; the ones standing on the mesh also hold a slot in the
// Detour crowd. Each frame (FramePhase::Navigation) it steps all agents by the scaled frame time,
// so a time scale of 0 halts them.

#include <cstddef>
#include <cstdint>
#include <vector>

class dtCrowd;

namespace strike {

class NavMesh;
class NavMeshAgent;

class NavCrowd {
public:
    // Most agents in one scene's crowd.
    static constexpr int kMaxAgents = 512;
    // Polygons an agent's path may span (the corridor size of a Detour crowd agent).
    static constexpr int kMaxAgentPath = 256;
    // Corners walked when measuring an agent's remaining distance.
    static constexpr int kMaxMeasuredCorners = 64;

    explicit NavCrowd(NavMesh& mesh) : mesh_(mesh) {}
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    NavMesh& mesh() const { return mesh_; }
    // Null while the mesh is empty.
    dtCrowd* detourCrowd() const { return crowd_; }
    // Agents holding a Detour crowd slot (on the mesh).
    int activeAgentCount() const;
    // Enabled agents of the scene, on the mesh or not.
    std::size_t attachedAgentCount() const { return agents_.size(); }

    // An agent enabled / disabled: it joins the crowd where it stands, or leaves it.
    void attach(NavMeshAgent& agent);
    void detach(NavMeshAgent& agent);

    // One navigation step of every agent; nothing moves when dt <= 0.
    void step(float dt);

    // Around a bake: agents leave the old crowd keeping their place and destination, then a new
    // crowd is made on the new mesh (when there is one) and they join it again.
    void suspend();
    void resume();
    // The mesh is going away for good: agents are let go.
    void shutdown();

    // Scratch shared by the agents (main thread only, valid until the next call).
    std::uint32_t* pathScratch() { return pathScratch_.data(); }
    float* cornerScratch() { return cornerScratch_.data(); }
    unsigned char* cornerFlagScratch() { return cornerFlagScratch_.data(); }

private:
    NavMesh& mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavMeshAgent*> agents_;
    std::vector<std::uint32_t> pathScratch_ = std::vector<std::uint32_t>(kMaxAgentPath);
    std::vector<float> cornerScratch_ = std::vector<float>(kMaxMeasuredCorners * 3);
    std::vector<unsigned char> cornerFlagScratch_ = std::vector<unsigned char>(kMaxMeasuredCorners);
};

} // namespace strike
