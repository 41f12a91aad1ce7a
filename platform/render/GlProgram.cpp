/*
 * Compiles a vertex and a fragment shader, links them into a program and sets its uniforms.
 * create() takes ownership of the new program only after the link succeeds; the failure paths
 * delete the GL objects they made and return the driver's log. Callers then look up locations with
 * uniform() and call use() before set().
 */
#include "platform/render/GlProgram.h"

#include "platform/render/GlContext.h"
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace strike {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero and is 0 when there is no log. At least one
    // zeroed byte is kept, so the conversion below yields an empty string in that case.
    std::vector<char> text(std::size_t(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum type, const char* source, const char* name, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string("GlProgram::create: ") + name +
                (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                " shader does not compile: " + infoLog(shader, false);
        glDeleteShader(shader);
        // GL does not hand out 0 as a shader name, so it can stand for failure.
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (!glContextCurrent()) return;
    if (program_) glDeleteProgram(program_);
}

RenderStatus GlProgram::create(const char* name, const char* vertexSource, const char* fragmentSource) {
    std::string error;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (!vs) return RenderStatus::failure(error);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return RenderStatus::failure(error);
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader just marks it; GL frees it when the program goes, so after this
    // the program is the sole object to clean up.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = infoLog(program, true);
        glDeleteProgram(program);
        return RenderStatus::failure(std::string("GlProgram::create: ") + name + " does not link: " + log);
    }
    // An earlier program is replaced only now, so a failed create() leaves it usable. Locations
    // looked up in the old program have to be looked up again.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return RenderStatus::success();
}

void GlProgram::use() const { glUseProgram(program_); }

int GlProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

// The setters write to whichever program is in use, not to a particular GlProgram, which is why
// they are static.
void GlProgram::set(int location, float v) { glUniform1f(location, v); }
void GlProgram::set(int location, int v) { glUniform1i(location, v); }
void GlProgram::set(int location, const glm::vec2& v) { glUniform2fv(location, 1, glm::value_ptr(v)); }
void GlProgram::set(int location, const glm::vec3& v) { glUniform3fv(location, 1, glm::value_ptr(v)); }
void GlProgram::set(int location, const glm::vec4& v) { glUniform4fv(location, 1, glm::value_ptr(v)); }
void GlProgram::set(int location, const glm::mat4& m) {
    // glm stores matrices by column as GLSL expects, so no transpose is asked for.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace strike
