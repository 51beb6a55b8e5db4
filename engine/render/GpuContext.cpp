#include "engine/render/GpuContext.h"

#include <epoxy/gl.h>

namespace engine {

namespace {
uint32_t g_generation = 0;
uint32_t g_lastGeneration = 0;
} // namespace

uint32_t GpuContext::OnCreated() {
    g_generation = ++g_lastGeneration;
    return g_generation;
}

void GpuContext::OnDestroyed() {
    g_generation = 0;
}

uint32_t GpuContext::Generation() {
    return g_generation;
}

int GpuContext::ResolveEntryPoints(void* (*getProcAddress)(const char* name)) {
    int resolved = 0;
    // Each name is epoxy's pointer for that function (epoxy/gl.h names it so); one not found keeps
    // epoxy's lazy lookup.
#define FOAMLANE_RESOLVE(name)                                                                               \
    if (void* address = getProcAddress(#name)) {                                                             \
        name = reinterpret_cast<decltype(name)>(address);                                                    \
        ++resolved;                                                                                          \
    }
    FOAMLANE_RESOLVE(glActiveTexture)
    FOAMLANE_RESOLVE(glAttachShader)
    FOAMLANE_RESOLVE(glBindBuffer)
    FOAMLANE_RESOLVE(glBindFramebuffer)
    FOAMLANE_RESOLVE(glBindRenderbuffer)
    FOAMLANE_RESOLVE(glBindTexture)
    FOAMLANE_RESOLVE(glBindVertexArray)
    FOAMLANE_RESOLVE(glBlendFuncSeparate)
    FOAMLANE_RESOLVE(glBufferData)
    FOAMLANE_RESOLVE(glBufferSubData)
    FOAMLANE_RESOLVE(glCheckFramebufferStatus)
    FOAMLANE_RESOLVE(glClear)
    FOAMLANE_RESOLVE(glClearColor)
    FOAMLANE_RESOLVE(glColorMask)
    FOAMLANE_RESOLVE(glCompileShader)
    FOAMLANE_RESOLVE(glCreateProgram)
    FOAMLANE_RESOLVE(glCreateShader)
    FOAMLANE_RESOLVE(glCullFace)
    FOAMLANE_RESOLVE(glDeleteBuffers)
    FOAMLANE_RESOLVE(glDeleteFramebuffers)
    FOAMLANE_RESOLVE(glDeleteProgram)
    FOAMLANE_RESOLVE(glDeleteRenderbuffers)
    FOAMLANE_RESOLVE(glDeleteShader)
    FOAMLANE_RESOLVE(glDeleteTextures)
    FOAMLANE_RESOLVE(glDeleteVertexArrays)
    FOAMLANE_RESOLVE(glDepthFunc)
    FOAMLANE_RESOLVE(glDepthMask)
    FOAMLANE_RESOLVE(glDisable)
    FOAMLANE_RESOLVE(glDrawArrays)
    FOAMLANE_RESOLVE(glDrawElements)
    FOAMLANE_RESOLVE(glDrawElementsInstanced)
    FOAMLANE_RESOLVE(glEnable)
    FOAMLANE_RESOLVE(glEnableVertexAttribArray)
    FOAMLANE_RESOLVE(glFinish)
    FOAMLANE_RESOLVE(glFramebufferRenderbuffer)
    FOAMLANE_RESOLVE(glFramebufferTexture2D)
    FOAMLANE_RESOLVE(glFrontFace)
    FOAMLANE_RESOLVE(glGenBuffers)
    FOAMLANE_RESOLVE(glGenFramebuffers)
    FOAMLANE_RESOLVE(glGenRenderbuffers)
    FOAMLANE_RESOLVE(glGenTextures)
    FOAMLANE_RESOLVE(glGenVertexArrays)
    FOAMLANE_RESOLVE(glGenerateMipmap)
    FOAMLANE_RESOLVE(glGetError)
    FOAMLANE_RESOLVE(glGetIntegerv)
    FOAMLANE_RESOLVE(glGetProgramInfoLog)
    FOAMLANE_RESOLVE(glGetProgramiv)
    FOAMLANE_RESOLVE(glGetShaderInfoLog)
    FOAMLANE_RESOLVE(glGetShaderiv)
    FOAMLANE_RESOLVE(glGetString)
    FOAMLANE_RESOLVE(glGetUniformLocation)
    FOAMLANE_RESOLVE(glLinkProgram)
    FOAMLANE_RESOLVE(glPixelStorei)
    FOAMLANE_RESOLVE(glPolygonOffset)
    FOAMLANE_RESOLVE(glReadPixels)
    FOAMLANE_RESOLVE(glRenderbufferStorage)
    FOAMLANE_RESOLVE(glScissor)
    FOAMLANE_RESOLVE(glShaderSource)
    FOAMLANE_RESOLVE(glTexImage2D)
    FOAMLANE_RESOLVE(glTexParameteri)
    FOAMLANE_RESOLVE(glTexSubImage2D)
    FOAMLANE_RESOLVE(glUniform1f)
    FOAMLANE_RESOLVE(glUniform1i)
    FOAMLANE_RESOLVE(glUniform2fv)
    FOAMLANE_RESOLVE(glUniform3f)
    FOAMLANE_RESOLVE(glUniform3fv)
    FOAMLANE_RESOLVE(glUniform4f)
    FOAMLANE_RESOLVE(glUniform4fv)
    FOAMLANE_RESOLVE(glUniformMatrix4fv)
    FOAMLANE_RESOLVE(glUseProgram)
    FOAMLANE_RESOLVE(glVertexAttribDivisor)
    FOAMLANE_RESOLVE(glVertexAttribPointer)
    FOAMLANE_RESOLVE(glViewport)
#undef FOAMLANE_RESOLVE
    return resolved;
}

} // namespace engine
