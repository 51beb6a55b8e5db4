// A linked GLSL ES 3.00 program with cached uniform locations. Create / IsValid / Release are symmetric;
// a failed compile or link logs the driver's message and leaves the program invalid (draws skip it).
// Needs a current GL context for every call except the constructor; a program that outlives the
// platform's context (see GpuContext) forgets its id instead of calling GL.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;

    // `name` is used in error messages only. Sources without a #version line get "#version 300 es".
    bool Create(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    bool IsValid() const { return m_program != 0; }
    void Release();

    void Use() const;
    unsigned id() const { return m_program; }
    // -1 when the program has no such active uniform.
    int UniformLocation(const std::string& name) const;

    void SetInt(const std::string& name, int value) const;
    void SetFloat(const std::string& name, float value) const;
    void SetVector2(const std::string& name, const Vector2& value) const;
    void SetVector3(const std::string& name, const Vector3& value) const;
    void SetVector4(const std::string& name, const Vector4& value) const;
    void SetMatrix4(const std::string& name, const Matrix4& value) const;

private:
    unsigned m_program = 0;
    uint32_t m_generation = 0;
    mutable std::unordered_map<std::string, int> m_locations;
};

} // namespace engine
