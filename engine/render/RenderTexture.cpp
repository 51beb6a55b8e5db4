/*
 * Manages the GL objects behind an off-screen target and rebuilds them only when needed. SetSize
 * just records the new size and marks it dirty; EnsureCreated does the GL work later, when a
 * context is current. The context generation stored at creation tells whether the GL names still
 * mean anything, both for reuse and for deletion.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_color(std::make_shared<Texture2D>()) {}

RenderTexture::~RenderTexture() {
    ReleaseGpu();
}

void RenderTexture::SetSize(int width, int height) {
    // Sizes are clamped to at least 1 as in the constructor, so SetSize(0, 0) asks for 1x1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    m_dirty = true;
}

unsigned RenderTexture::textureId() const {
    return m_color->id();
}

bool RenderTexture::EnsureCreated() {
    // A lost context also lands in the rebuild below, since the old names died with it.
    if (!m_dirty && m_framebuffer && GpuContext::IsAlive(m_generation))
        return true;
    // A size that failed once fails again: wait for SetSize instead of logging every frame.
    if (!m_dirty && m_failed)
        return false;
    ReleaseGpu();
    m_generation = GpuContext::Generation();
    m_color->Create(m_width, m_height, TextureFormat::RGBA8, nullptr, true, false);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_width, m_height);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color->id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Framebuffer 0 is bound on return, so the caller must bind framebuffer() itself before
    // drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_dirty = false;
    m_failed = status != GL_FRAMEBUFFER_COMPLETE;
    if (m_failed) {
        Log::Error("Render texture {}x{} is incomplete (status 0x{:x})", m_width, m_height, status);
        ReleaseGpu();
        return false;
    }
    return true;
}

void RenderTexture::ReleaseGpu() {
    // Names from a dead context are only forgotten: deleting them could hit unrelated objects in a
    // newer one.
    if (GpuContext::IsAlive(m_generation)) {
        if (m_framebuffer)
            glDeleteFramebuffers(1, &m_framebuffer);
        if (m_depth)
            glDeleteRenderbuffers(1, &m_depth);
    }
    m_color->Release();
    m_framebuffer = 0;
    m_depth = 0;
    m_generation = 0;
}

} // namespace engine
