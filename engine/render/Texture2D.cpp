/*
 * Creates, refills, binds and deletes one OpenGL 2D texture. Create records the size, format,
 * mipmap choice and context generation that Update and Release later rely on. Id 0 marks an object
 * that owns no texture, and moves hand the id over so that one object at a time owns it. Create
 * and Update leave the texture bound to whichever unit was active and the unpack alignment at 1.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/GlFunctions.h"
#include "engine/render/GpuContext.h"

#include <utility>

namespace engine {

namespace {
// The internal format is how GL stores the texels; the external one describes the caller's bytes,
// one per pixel for R8 and four otherwise.
void Formats(TextureFormat format, GLint& internal, GLenum& external) {
    if (format == TextureFormat::R8) {
        internal = GL_R8;
        external = GL_RED;
    } else {
        internal = GL_RGBA8;
        external = GL_RGBA;
    }
}
} // namespace

Texture2D::~Texture2D() {
    Release();
}

// Zeroing the source id keeps its destructor from deleting the texture that now belongs here; its
// other fields keep their old values.
Texture2D::Texture2D(Texture2D&& other) noexcept
    : m_id(std::exchange(other.m_id, 0)), m_width(other.m_width), m_height(other.m_height),
      m_format(other.m_format), m_mipmaps(other.m_mipmaps), m_generation(other.m_generation) {}

Texture2D& Texture2D::operator=(Texture2D&& other) noexcept {
    if (this != &other) {
        // The old texture must go first, while m_id and m_generation still describe it.
        Release();
        m_id = std::exchange(other.m_id, 0);
        m_width = other.m_width;
        m_height = other.m_height;
        m_format = other.m_format;
        m_mipmaps = other.m_mipmaps;
        m_generation = other.m_generation;
    }
    return *this;
}

bool Texture2D::Create(int width, int height, TextureFormat format, const uint8_t* pixels, bool linearFilter,
                       bool mipmaps) {
    // Runs before the size check, so a call that fails on its size also leaves the object without
    // a texture.
    Release();
    if (width <= 0 || height <= 0)
        return false;
    m_width = width;
    m_height = height;
    m_format = format;
    m_mipmaps = mipmaps;
    GLint internal;
    GLenum external;
    Formats(format, internal, external);
    m_generation = GpuContext::Generation();
    glGenTextures(1, &m_id);
    glBindTexture(GL_TEXTURE_2D, m_id);
    // GL's default alignment of 4 expects padded rows: an R8 image 5 pixels wide has 5-byte rows,
    // which GL would step through as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, external, GL_UNSIGNED_BYTE, pixels);
    GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? (linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Null pixels give no image to shrink; Update builds the smaller levels once it has one.
    if (mipmaps && pixels)
        glGenerateMipmap(GL_TEXTURE_2D);
    return true;
}

void Texture2D::Update(const uint8_t* pixels) {
    if (!m_id || !pixels)
        return;
    GLint internal;
    GLenum external;
    Formats(m_format, internal, external);
    glBindTexture(GL_TEXTURE_2D, m_id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rewrites all of level 0 without reallocating it, so `pixels` must cover the size and format
    // given to Create.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, external, GL_UNSIGNED_BYTE, pixels);
    if (m_mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture2D::Release() {
    // Generation 0: made under a context the platform does not track; assume it is still current.
    if (m_id && (m_generation == 0 || GpuContext::IsAlive(m_generation)))
        glDeleteTextures(1, &m_id);
    m_id = 0;
}

void Texture2D::Bind(int unit) const {
    // `unit` counts from 0 and stays the active unit afterwards, so a later Create or Update binds
    // there.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, m_id);
}

} // namespace engine
