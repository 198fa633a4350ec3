/*
 * Binds a texture to a unit and keeps the device's sampling state in step with the filter, wrap
 * and quality settings. Bind has the subclass upload through Prepare, then compares the wanted
 * sampling with what it applied last, so the setters need no context and an unchanged texture
 * costs no parameter calls.
 */
#include "engine/render/Texture.h"

#include "engine/base/Error.h"
#include "engine/render/Picture.h"
#include "engine/render/QualitySettings.h"

#include <GLES3/gl3.h>

#include <bit>

namespace Engine {
namespace {

GLint MinificationFilter(FilterMode mode, bool hasMipmaps) {
    if (mode == FilterMode::Point) return hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    if (!hasMipmaps) return GL_LINEAR;
    return mode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

GLint Wrapping(TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return GL_CLAMP_TO_EDGE;
    return mode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT : GL_REPEAT;
}

} // namespace

void Texture::SetSize(int width, int height) {
    if (width < 1 || height < 1 || width > Picture::kMaxSide || height > Picture::kMaxSide)
        Fail("a texture cannot be {} x {}: each side must be from 1 to {}", width, height, Picture::kMaxSide);
    m_Width = width;
    m_Height = height;
}

void Texture::Bind(int unit) {
    // The unit comes first, because an upload in Prepare binds to whichever unit is active.
    glActiveTexture(GL_TEXTURE0 + GLenum(unit));
    const Storage storage = Prepare();
    glBindTexture(GL_TEXTURE_2D, storage.name);

    // A 300 x 200 texture has bit_width(300) = 9 levels, so its last is 8 and a higher limit is
    // cut to that.
    const int lastLevel = storage.hasMipmaps ? int(std::bit_width(unsigned(std::max(m_Width, m_Height)))) - 1 : 0;
    const Sampling wanted{m_FilterMode, m_WrapMode, std::clamp(QualitySettings::textureLimit, 0, lastLevel)};
    if (!storage.isNew && wanted == m_AppliedSampling) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinificationFilter(wanted.filter, storage.hasMipmaps));
    // Magnification has no mipmap filters, hence the false.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, MinificationFilter(wanted.filter, false));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrapping(wanted.wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrapping(wanted.wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, wanted.firstLevel);
    m_AppliedSampling = wanted;
}

} // namespace Engine
