// The OpenGL ES 3.0 functions the engine calls, as pointers looked up once per context by
// GpuContext::ResolveEntryPoints, instead of a GL loader library bound at start-up (one such library cost
// about 1.5 ms of every launch, headless ones included).
//
// Include this instead of a GL header. The pointers live in engine::gl, so nothing the process exports
// shares a name with the driver's own gl* symbols; the macros below keep call sites as plain glFoo(...).
// Every function called anywhere must be in FOAMLANE_GL_FUNCTIONS: one missing fails to compile.
#pragma once

// Turns one list of names and types into extern function pointers, then redirects the plain gl
// names to them by macro. The zero must be defined before gl3.h is included: it suppresses that
// header's function prototypes while keeping its constants and pointer types. A new function needs
// both a row in the list and a redirect at the bottom. Calls are valid only once the pointers have
// been resolved, with a current context.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

// X(name, pointer type) for each function.
#define FOAMLANE_GL_FUNCTIONS(X)                                                                             \
    X(glActiveTexture, PFNGLACTIVETEXTUREPROC)                                                               \
    X(glAttachShader, PFNGLATTACHSHADERPROC)                                                                 \
    X(glBindBuffer, PFNGLBINDBUFFERPROC)                                                                     \
    X(glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                                                           \
    X(glBindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)                                                         \
    X(glBindTexture, PFNGLBINDTEXTUREPROC)                                                                   \
    X(glBindVertexArray, PFNGLBINDVERTEXARRAYPROC)                                                           \
    X(glBlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)                                                       \
    X(glBufferData, PFNGLBUFFERDATAPROC)                                                                     \
    X(glBufferSubData, PFNGLBUFFERSUBDATAPROC)                                                               \
    X(glCheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)                                             \
    X(glClear, PFNGLCLEARPROC)                                                                               \
    X(glClearColor, PFNGLCLEARCOLORPROC)                                                                     \
    X(glColorMask, PFNGLCOLORMASKPROC)                                                                       \
    X(glCompileShader, PFNGLCOMPILESHADERPROC)                                                               \
    X(glCreateProgram, PFNGLCREATEPROGRAMPROC)                                                               \
    X(glCreateShader, PFNGLCREATESHADERPROC)                                                                 \
    X(glCullFace, PFNGLCULLFACEPROC)                                                                         \
    X(glDeleteBuffers, PFNGLDELETEBUFFERSPROC)                                                               \
    X(glDeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)                                                     \
    X(glDeleteProgram, PFNGLDELETEPROGRAMPROC)                                                               \
    X(glDeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)                                                   \
    X(glDeleteShader, PFNGLDELETESHADERPROC)                                                                 \
    X(glDeleteTextures, PFNGLDELETETEXTURESPROC)                                                             \
    X(glDeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)                                                     \
    X(glDepthFunc, PFNGLDEPTHFUNCPROC)                                                                       \
    X(glDepthMask, PFNGLDEPTHMASKPROC)                                                                       \
    X(glDisable, PFNGLDISABLEPROC)                                                                           \
    X(glDrawArrays, PFNGLDRAWARRAYSPROC)                                                                     \
    X(glDrawElements, PFNGLDRAWELEMENTSPROC)                                                                 \
    X(glDrawElementsInstanced, PFNGLDRAWELEMENTSINSTANCEDPROC)                                               \
    X(glEnable, PFNGLENABLEPROC)                                                                             \
    X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)                                           \
    X(glFinish, PFNGLFINISHPROC)                                                                             \
    X(glFramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC)                                           \
    X(glFramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)                                                 \
    X(glFrontFace, PFNGLFRONTFACEPROC)                                                                       \
    X(glGenBuffers, PFNGLGENBUFFERSPROC)                                                                     \
    X(glGenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                                                           \
    X(glGenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)                                                         \
    X(glGenTextures, PFNGLGENTEXTURESPROC)                                                                   \
    X(glGenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                                                           \
    X(glGenerateMipmap, PFNGLGENERATEMIPMAPPROC)                                                             \
    X(glGetError, PFNGLGETERRORPROC)                                                                         \
    X(glGetIntegerv, PFNGLGETINTEGERVPROC)                                                                   \
    X(glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)                                                       \
    X(glGetProgramiv, PFNGLGETPROGRAMIVPROC)                                                                 \
    X(glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                                                         \
    X(glGetShaderiv, PFNGLGETSHADERIVPROC)                                                                   \
    X(glGetString, PFNGLGETSTRINGPROC)                                                                       \
    X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)                                                     \
    X(glLinkProgram, PFNGLLINKPROGRAMPROC)                                                                   \
    X(glPixelStorei, PFNGLPIXELSTOREIPROC)                                                                   \
    X(glPolygonOffset, PFNGLPOLYGONOFFSETPROC)                                                               \
    X(glReadPixels, PFNGLREADPIXELSPROC)                                                                     \
    X(glRenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)                                                   \
    X(glScissor, PFNGLSCISSORPROC)                                                                           \
    X(glShaderSource, PFNGLSHADERSOURCEPROC)                                                                 \
    X(glTexImage2D, PFNGLTEXIMAGE2DPROC)                                                                     \
    X(glTexParameteri, PFNGLTEXPARAMETERIPROC)                                                               \
    X(glTexSubImage2D, PFNGLTEXSUBIMAGE2DPROC)                                                               \
    X(glUniform1f, PFNGLUNIFORM1FPROC)                                                                       \
    X(glUniform1i, PFNGLUNIFORM1IPROC)                                                                       \
    X(glUniform2fv, PFNGLUNIFORM2FVPROC)                                                                     \
    X(glUniform3f, PFNGLUNIFORM3FPROC)                                                                       \
    X(glUniform3fv, PFNGLUNIFORM3FVPROC)                                                                     \
    X(glUniform4f, PFNGLUNIFORM4FPROC)                                                                       \
    X(glUniform4fv, PFNGLUNIFORM4FVPROC)                                                                     \
    X(glUniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                                                         \
    X(glUseProgram, PFNGLUSEPROGRAMPROC)                                                                     \
    X(glVertexAttribDivisor, PFNGLVERTEXATTRIBDIVISORPROC)                                                   \
    X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)                                                   \
    X(glViewport, PFNGLVIEWPORTPROC)

namespace engine::gl {
// The first row, for example, becomes extern PFNGLACTIVETEXTUREPROC glActiveTexture. This only
// declares the pointer, so exactly one source file must define it.
#define FOAMLANE_GL_DECLARE(name, type) extern type name;
// This expansion has to come before the redirects, which would turn the bare names in the rows
// into qualified ones. A source that expands the list to define the pointers needs
// FOAMLANE_GL_NO_CALL_MACROS for the same reason.
FOAMLANE_GL_FUNCTIONS(FOAMLANE_GL_DECLARE)
#undef FOAMLANE_GL_DECLARE
} // namespace engine::gl

#ifndef FOAMLANE_GL_NO_CALL_MACROS
// The leading :: makes the redirect work from inside any namespace, and a macro is not expanded
// again within its own result, so the repeated name is harmless. The argument is GL_TEXTURE0 plus
// the unit, not the bare unit number.
#define glActiveTexture ::engine::gl::glActiveTexture
#define glAttachShader ::engine::gl::glAttachShader
// An index buffer binding is stored in the bound vertex array, so unbinding it there also takes it
// from that vertex array; a GL_ARRAY_BUFFER binding is not stored.
#define glBindBuffer ::engine::gl::glBindBuffer
// GL_FRAMEBUFFER sets both the draw and the read target.
#define glBindFramebuffer ::engine::gl::glBindFramebuffer
#define glBindRenderbuffer ::engine::gl::glBindRenderbuffer
// Affects the active unit only, so choose the unit first.
#define glBindTexture ::engine::gl::glBindTexture
#define glBindVertexArray ::engine::gl::glBindVertexArray
// Separate alpha factors protect the target's alpha. Source alpha 0.5 over an opaque target gives
// 0.75 with GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA, but stays 1 with GL_ONE as the source alpha
// factor.
#define glBlendFuncSeparate ::engine::gl::glBlendFuncSeparate
// Replaces the whole storage, so earlier contents are gone; a null pointer allocates without
// filling.
#define glBufferData ::engine::gl::glBufferData
// The range must fit the existing storage, as this call cannot enlarge it.
#define glBufferSubData ::engine::gl::glBufferSubData
// Check again after changing attachments: drawing to an incomplete framebuffer raises an error and
// draws nothing.
#define glCheckFramebufferStatus ::engine::gl::glCheckFramebufferStatus
// Obeys the scissor box and the write masks, so a depth clear does nothing while glDepthMask is
// off.
#define glClear ::engine::gl::glClear
#define glClearColor ::engine::gl::glClearColor
#define glColorMask ::engine::gl::glColorMask
// Failure is not returned here; it shows in GL_COMPILE_STATUS, read with glGetShaderiv.
#define glCompileShader ::engine::gl::glCompileShader
#define glCreateProgram ::engine::gl::glCreateProgram
#define glCreateShader ::engine::gl::glCreateShader
#define glCullFace ::engine::gl::glCullFace
// Zero names are ignored, so deleting a buffer that was not created does no harm.
#define glDeleteBuffers ::engine::gl::glDeleteBuffers
#define glDeleteFramebuffers ::engine::gl::glDeleteFramebuffers
#define glDeleteProgram ::engine::gl::glDeleteProgram
#define glDeleteRenderbuffers ::engine::gl::glDeleteRenderbuffers
// A shader still attached to a program is only marked for deletion, so it can be deleted right
// after linking.
#define glDeleteShader ::engine::gl::glDeleteShader
#define glDeleteTextures ::engine::gl::glDeleteTextures
#define glDeleteVertexArrays ::engine::gl::glDeleteVertexArrays
#define glDepthFunc ::engine::gl::glDepthFunc
// Depth writes also stop when GL_DEPTH_TEST is disabled, whatever this mask says.
#define glDepthMask ::engine::gl::glDepthMask
#define glDisable ::engine::gl::glDisable
#define glDrawArrays ::engine::gl::glDrawArrays
// With an index buffer bound, the last argument is a byte offset: starting at the seventh 16-bit
// index means 12.
#define glDrawElements ::engine::gl::glDrawElements
#define glDrawElementsInstanced ::engine::gl::glDrawElementsInstanced
#define glEnable ::engine::gl::glEnable
#define glEnableVertexAttribArray ::engine::gl::glEnableVertexAttribArray
// Blocks until the GPU has finished all earlier commands, so a call in the frame loop costs speed.
#define glFinish ::engine::gl::glFinish
#define glFramebufferRenderbuffer ::engine::gl::glFramebufferRenderbuffer
#define glFramebufferTexture2D ::engine::gl::glFramebufferTexture2D
// A transform that mirrors a mesh reverses its winding, so the front face must be swapped or
// culling removes the wrong side.
#define glFrontFace ::engine::gl::glFrontFace
#define glGenBuffers ::engine::gl::glGenBuffers
#define glGenFramebuffers ::engine::gl::glGenFramebuffers
#define glGenRenderbuffers ::engine::gl::glGenRenderbuffers
#define glGenTextures ::engine::gl::glGenTextures
#define glGenVertexArrays ::engine::gl::glGenVertexArrays
// Must be run again after the base level changes, since uploads leave the smaller levels as they
// were.
#define glGenerateMipmap ::engine::gl::glGenerateMipmap
// Reading an error clears it, so a check also picks up errors left by earlier calls.
#define glGetError ::engine::gl::glGetError
#define glGetIntegerv ::engine::gl::glGetIntegerv
#define glGetProgramInfoLog ::engine::gl::glGetProgramInfoLog
#define glGetProgramiv ::engine::gl::glGetProgramiv
#define glGetShaderInfoLog ::engine::gl::glGetShaderInfoLog
#define glGetShaderiv ::engine::gl::glGetShaderiv
// The string belongs to the driver and must not be freed.
#define glGetString ::engine::gl::glGetString
// Gives -1 for a uniform that the linker dropped as unused; setting location -1 is silently
// ignored.
#define glGetUniformLocation ::engine::gl::glGetUniformLocation
// Linking again resets uniforms and may move their locations, so cached ones must be fetched anew.
#define glLinkProgram ::engine::gl::glLinkProgram
// Rows are aligned to 4 bytes by default: a row of 5 RGB pixels has 15 bytes but is read as 16
// unless the unpack alignment is 1.
#define glPixelStorei ::engine::gl::glPixelStorei
#define glPolygonOffset ::engine::gl::glPolygonOffset
// Rows arrive bottom first, so an image stored top first needs flipping.
#define glReadPixels ::engine::gl::glReadPixels
#define glRenderbufferStorage ::engine::gl::glRenderbufferStorage
// Measured from the bottom left, and in force only while GL_SCISSOR_TEST is enabled.
#define glScissor ::engine::gl::glScissor
// The text is copied, so the caller may free it at once. Without a length array each string must
// end in a null character.
#define glShaderSource ::engine::gl::glShaderSource
#define glTexImage2D ::engine::gl::glTexImage2D
// The default minifying filter expects mipmaps; a texture with only its base level is incomplete
// until that filter is changed or the levels exist.
#define glTexParameteri ::engine::gl::glTexParameteri
#define glTexSubImage2D ::engine::gl::glTexSubImage2D
#define glUniform1f ::engine::gl::glUniform1f
// Samplers take the plain unit number, such as 2 for GL_TEXTURE2. Like the other glUniform calls,
// this writes to the program in use, which keeps the value.
#define glUniform1i ::engine::gl::glUniform1i
// The count is in vectors, not floats: four floats are a count of 2.
#define glUniform2fv ::engine::gl::glUniform2fv
#define glUniform3f ::engine::gl::glUniform3f
#define glUniform3fv ::engine::gl::glUniform3fv
#define glUniform4f ::engine::gl::glUniform4f
#define glUniform4fv ::engine::gl::glUniform4fv
// Expects column-major data unless transpose is set, which matches how GLM stores matrices.
#define glUniformMatrix4fv ::engine::gl::glUniformMatrix4fv
#define glUseProgram ::engine::gl::glUseProgram
// A divisor of 1 advances the attribute once per instance and 0 once per vertex; the setting stays
// with the vertex array.
#define glVertexAttribDivisor ::engine::gl::glVertexAttribDivisor
// Captures the buffer bound to GL_ARRAY_BUFFER at this moment, so bind that first; the last
// argument is then a byte offset into it.
#define glVertexAttribPointer ::engine::gl::glVertexAttribPointer
// Does not follow framebuffer changes, so set it again after switching to a target of another
// size.
#define glViewport ::engine::gl::glViewport
#endif
