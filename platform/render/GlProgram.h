#pragma once
// GlProgram: one linked GLSL program. Needs a current GL 3.3 context to create and use; the
// header itself does not include GL. Compile and link errors come back as a message naming the
// program and carrying the driver's log.

#include "platform/render/RenderResult.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace strike {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    RenderStatus create(const char* name, const char* vertexSource, const char* fragmentSource);
    void use() const;
    unsigned id() const { return program_; }

    // -1 for a uniform the program does not have (setting it is then a no-op).
    int uniform(const char* name) const;
    static void set(int location, float v);
    static void set(int location, int v);
    static void set(int location, const glm::vec2& v);
    static void set(int location, const glm::vec3& v);
    static void set(int location, const glm::vec4& v);
    static void set(int location, const glm::mat4& m);

private:
    unsigned program_ = 0;
};

} // namespace strike
