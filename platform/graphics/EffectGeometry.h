#pragma once
// EffectGeometry: the triangles of this frame's tracers, impact marks and muzzle flashes, built
// on the CPU facing the camera. Two groups: `marks` are alpha-blended dark decals on surfaces,
// `glow` is drawn additively (tracers and flashes). Buffers are reused between frames.

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace strike {

class VisualEffects;

struct EffectVertex {
    glm::vec3 position;
    glm::vec4 color;
};

class EffectGeometry {
public:
    // Tracer ribbon width and impact mark size, world units.
    static constexpr float kTracerWidth = 0.025f;
    static constexpr float kMarkSize = 0.14f;
    static constexpr float kFlashSize = 0.22f;

    EffectGeometry();

    void clear();
    // Appends the effects of one scene, seen from `eye`.
    void add(const VisualEffects& effects, const glm::vec3& eye);

    const std::vector<EffectVertex>& marks() const { return marks_; }
    const std::vector<EffectVertex>& glow() const { return glow_; }

private:
    void quad(std::vector<EffectVertex>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, const glm::vec4& color);
    void tracer(const glm::vec3& from, const glm::vec3& to, float life, const glm::vec3& eye);
    void mark(const glm::vec3& point, const glm::vec3& normal, float life);
    void flash(const glm::vec3& position, const glm::vec3& direction, float life, const glm::vec3& eye);

    std::vector<EffectVertex> marks_;
    std::vector<EffectVertex> glow_;
};

} // namespace strike
