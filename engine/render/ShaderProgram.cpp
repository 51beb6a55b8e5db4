/*
 * Builds a GL program from two source strings and sets its uniforms by name. Create compiles both
 * stages, links them and stores the id with the context generation it was made in; Release later
 * uses that generation to decide whether the id may still be deleted. The setters look names up
 * through a cache that lasts as long as the linked program. They write to whichever program is
 * bound, so Use has to come first.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GpuContext.h"

#include <glm/gtc/type_ptr.hpp>
#include <utility>

namespace engine {

namespace {

std::string WithVersion(std::string_view source) {
    std::string text(source);
    // GLSL accepts the directive only ahead of all other code, hence the prepending. A source with
    // its own version line also gets no default float precision here, and ES fragment shaders need
    // one.
    if (text.find("#version") == std::string::npos)
        text = "#version 300 es\nprecision highp float;\n" + text;
    return text;
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
    // The copy gives GL the null-terminated text it expects when no lengths are passed; a
    // string_view does not promise that.
    std::string text = WithVersion(source);
    const char* data = text.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &data, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error("Shader '{}' ({}) does not compile: {}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    Release();
}

// The source is left with id 0, so its destructor deletes nothing.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : m_program(std::exchange(other.m_program, 0)), m_generation(other.m_generation),
      m_locations(std::move(other.m_locations)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        Release();
        m_program = std::exchange(other.m_program, 0);
        m_generation = other.m_generation;
        m_locations = std::move(other.m_locations);
    }
    return *this;
}

bool ShaderProgram::Create(std::string_view name, std::string_view vertexSource,
                           std::string_view fragmentSource) {
    Release();
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this check, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        Log::Error("Shader '{}' does not link: {}", name, log);
        glDeleteProgram(program);
        return false;
    }
    m_program = program;
    m_generation = GpuContext::Generation();
    return true;
}

void ShaderProgram::Release() {
    // Objects die with their context, and a newer context may reuse the same id for another
    // program.
    if (m_program && (m_generation == 0 || GpuContext::IsAlive(m_generation)))
        glDeleteProgram(m_program);
    m_program = 0;
    // Locations hold for one linked program only.
    m_locations.clear();
}

void ShaderProgram::Use() const {
    glUseProgram(m_program);
}

int ShaderProgram::UniformLocation(const std::string& name) const {
    auto it = m_locations.find(name);
    if (it != m_locations.end())
        return it->second;
    int location = m_program ? glGetUniformLocation(m_program, name.c_str()) : -1;
    // A -1 is cached too, so a missing name is queried once; GL ignores writes to location -1.
    m_locations.emplace(name, location);
    return location;
}

void ShaderProgram::SetInt(const std::string& name, int value) const {
    glUniform1i(UniformLocation(name), value);
}
void ShaderProgram::SetFloat(const std::string& name, float value) const {
    glUniform1f(UniformLocation(name), value);
}
void ShaderProgram::SetVector2(const std::string& name, const Vector2& value) const {
    glUniform2fv(UniformLocation(name), 1, glm::value_ptr(value));
}
void ShaderProgram::SetVector3(const std::string& name, const Vector3& value) const {
    glUniform3fv(UniformLocation(name), 1, glm::value_ptr(value));
}
void ShaderProgram::SetVector4(const std::string& name, const Vector4& value) const {
    glUniform4fv(UniformLocation(name), 1, glm::value_ptr(value));
}
void ShaderProgram::SetMatrix4(const std::string& name, const Matrix4& value) const {
    // No transpose, since glm already stores columns first, as GL expects.
    glUniformMatrix4fv(UniformLocation(name), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace engine
