/*
 * Keeps the pixels of a texture in memory, packed at 1, 3 or 4 bytes each, and uploads them when
 * the texture is bound. Read and Write convert between the stored format and Color32. Setting
 * pixels touches memory only; Resize and Apply raise m_NeedsUpload, and Prepare, called by Bind,
 * then sends the whole image and clears the flag. A picture comes in through Assign, which sets
 * format, size and pixels in that order.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Error.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

struct SharedTextures {
    Ref<Texture2D> white;
    Ref<Texture2D> black;
};

EngineStatic<SharedTextures> s_Shared;

Ref<Texture2D> SharedTexel(Ref<Texture2D>& texture, const char* name, Color32 color) {
    if (!texture) {
        texture = New<Texture2D>(Picture{1, 1, true, {color}});
        texture->set_name(name);
    }
    return texture;
}

size_t BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::Alpha8 ? 1 : format == TextureFormat::RGB24 ? 3 : 4;
}

// Maps any coordinate to 0 up to size - 1. The second modulo makes negative remainders positive:
// with size 4, Repeat takes -1 to 3. Mirror has a period of two sizes whose second half runs
// backwards, so 5 becomes 8 - 1 - 5 = 2 and -1 becomes 0.
int Wrap(int coordinate, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(coordinate, 0, size - 1);
    const int period = mode == TextureWrapMode::Mirror ? 2 * size : size;
    const int within = (coordinate % period + period) % period;
    return within < size ? within : period - 1 - within;
}

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : m_Format(format), m_HasMipChain(mipChain) {
    Resize(width, height);
}

Texture2D::Texture2D(const Picture& picture, bool mipChain) : m_HasMipChain(mipChain) {
    Assign(picture);
}

Ref<Texture2D> Texture2D::whiteTexture() {
    return SharedTexel(s_Shared->white, "White", Color32::white());
}

Ref<Texture2D> Texture2D::blackTexture() {
    return SharedTexel(s_Shared->black, "Black", Color32(0, 0, 0));
}

Color Texture2D::GetPixel(int x, int y) const {
    RequireAlive();
    return Read(size_t(Wrap(y, height(), wrapMode())) * width() + Wrap(x, width(), wrapMode())).ToColor();
}

// Texel centres lie at half steps, hence the 0.5. At width 4, u = 0.5 gives x = 1.5, an even mix
// of columns 1 and 2. Neighbours beyond an edge follow the wrap mode through GetPixel.
Color Texture2D::GetPixelBilinear(float u, float v) const {
    const float x = u * float(width()) - 0.5f;
    const float y = v * float(height()) - 0.5f;
    const int left = Math::FloorToInt(x);
    const int bottom = Math::FloorToInt(y);
    const auto row = [&](int at) { return Color::Lerp(GetPixel(left, at), GetPixel(left + 1, at), x - float(left)); };
    return Color::Lerp(row(bottom), row(bottom + 1), y - float(bottom));
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    RequireAlive();
    if (x >= 0 && y >= 0 && x < width() && y < height()) Write(size_t(y) * width() + x, color);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    RequireAlive();
    std::vector<Color32> colors(size_t(width()) * height());
    for (size_t i = 0; i < colors.size(); ++i) colors[i] = Read(i);
    return colors;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    RequireAlive();
    if (colors.size() != size_t(width()) * height())
        Fail("texture \"{}\" is {} x {}, but was given {} pixels", name(), width(), height(), colors.size());
    // RGBA32 is stored just as Color32 lies in memory, so one copy will do; the size check above
    // keeps it within both buffers.
    if (m_Format == TextureFormat::RGBA32) {
        std::memcpy(m_Pixels.data(), colors.data(), m_Pixels.size());
        return;
    }
    for (size_t i = 0; i < colors.size(); ++i) Write(i, colors[i]);
}

void Texture2D::Resize(int width, int height) {
    RequireAlive();
    // Throws on a bad size before the old pixels are touched.
    SetSize(width, height);
    m_Pixels.assign(size_t(width) * height * BytesPerPixel(m_Format), 0);
    m_NeedsUpload = true;
}

void Texture2D::Apply() {
    RequireAlive();
    m_NeedsUpload = true;
}

void Texture2D::ReadPixels(const Rect& area, int x, int y, const Ref<RenderTexture>& source) {
    RequireAlive();
    const Picture picture = (source.IsEmpty() ? Screen::backBuffer() : source)->ReadPicture();
    const Rect inside = Rect::Intersection(area, Rect(0, 0, float(picture.width), float(picture.height)));
    // The shift is taken from the unclipped area, so that clipping does not move the picture: with
    // area.x = -5 and x = 0, source column 0 lands in column 5. 64 bits keep far-off targets from
    // overflowing.
    const int64_t shiftX = int64_t(x) - Math::ToInt(area.x);
    const int64_t shiftY = int64_t(y) - Math::ToInt(area.y);
    const int right = std::min(Math::ToInt(inside.xMax()), picture.width);
    const int top = std::min(Math::ToInt(inside.yMax()), picture.height);
    for (int row = std::max(Math::ToInt(inside.y), 0); row < top; ++row) {
        for (int column = std::max(Math::ToInt(inside.x), 0); column < right; ++column) {
            const int64_t toX = column + shiftX;
            const int64_t toY = row + shiftY;
            if (toX >= 0 && toY >= 0 && toX < width() && toY < height())
                Write(size_t(toY * width() + toX), picture.At(column, row));
        }
    }
}

bool Texture2D::LoadImage(ByteView file) {
    RequireAlive();
    try {
        Assign(Picture::Decode(file));
        return true;
    } catch (const Error&) {
        return false;
    }
}

Bytes Texture2D::EncodeToPNG() const {
    return ToPicture().EncodePng();
}

Bytes Texture2D::EncodeToJPG(int quality) const {
    return ToPicture().EncodeJpeg(quality);
}

Ref<Object> Texture2D::Clone() {
    // The copy gets no device texture of its own until it is first bound. It then uploads all of
    // these pixels, even changes to the original that were not yet applied.
    const auto copy = New<Texture2D>(width(), height(), m_Format, m_HasMipChain);
    copy->m_Pixels = m_Pixels;
    copy->set_filterMode(filterMode());
    copy->set_wrapMode(wrapMode());
    return copy;
}

Texture::Storage Texture2D::Prepare() {
    if (m_Handle && !m_NeedsUpload) return {m_Handle.name(), m_HasMipChain, false};

    glBindTexture(GL_TEXTURE_2D, m_Handle ? m_Handle.name() : m_Handle.Create());
    // Alpha8 travels in the red channel; the swizzles below make shaders read it back as alpha,
    // with white for the colour.
    const bool alphaOnly = m_Format == TextureFormat::Alpha8;
    const bool opaque = m_Format == TextureFormat::RGB24;
    glTexImage2D(GL_TEXTURE_2D, 0,
                 alphaOnly ? GL_R8
                 : opaque  ? GL_RGB8
                           : GL_RGBA8,
                 width(), height(), 0,
                 alphaOnly ? GL_RED
                 : opaque  ? GL_RGB
                           : GL_RGBA,
                 GL_UNSIGNED_BYTE, m_Pixels.data());
    // A full mip chain adds about a third (1/4 + 1/16 + ...), so 256 x 256 in RGBA32 counts as
    // 349525 bytes instead of 262144.
    m_Handle.set_deviceBytes(int64_t(m_Pixels.size()) * (m_HasMipChain ? 4 : 3) / 3);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, alphaOnly ? GL_ONE : GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, alphaOnly ? GL_ONE : GL_GREEN);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, alphaOnly ? GL_ONE : GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, alphaOnly ? GL_RED : GL_ALPHA);
    if (m_HasMipChain) {
        // Mipmaps are generated from the base level, which Bind may have raised for the quality
        // limit. Without this reset the levels would be built from an old, smaller image.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    m_NeedsUpload = false;
    // Reported as new after a re-upload too, so that Bind sets the base level again.
    return {m_Handle.name(), m_HasMipChain, true};
}

void Texture2D::ReleaseResources() {
    m_Handle.Reset();
    // Assigning an empty buffer gives the memory back, which clear() would not.
    m_Pixels = Bytes();
}

void Texture2D::Assign(const Picture& picture) {
    // The format must be set first: Resize sizes the buffer by it, and SetPixels32 writes in it.
    m_Format = picture.hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    Resize(picture.width, picture.height);
    SetPixels32(picture.pixels);
}

Picture Texture2D::ToPicture() const {
    return {width(), height(), m_Format != TextureFormat::RGB24, GetPixels32()};
}

Color32 Texture2D::Read(size_t pixel) const {
    const uint8_t* at = &m_Pixels[pixel * BytesPerPixel(m_Format)];
    if (m_Format == TextureFormat::Alpha8) return {255, 255, 255, at[0]};
    return {at[0], at[1], at[2], m_Format == TextureFormat::RGB24 ? uint8_t(255) : at[3]};
}

void Texture2D::Write(size_t pixel, Color32 color) {
    const size_t size = BytesPerPixel(m_Format);
    // Relies on r, g, b and a lying next to each other in Color32: RGB24 copies three bytes from r
    // and drops the alpha, Alpha8 copies only a.
    std::memcpy(&m_Pixels[pixel * size], m_Format == TextureFormat::Alpha8 ? &color.a : &color.r, size);
}

} // namespace Engine
