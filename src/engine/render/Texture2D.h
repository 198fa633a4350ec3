#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Color32.h"
#include "engine/base/Rect.h"
#include "engine/render/GraphicsHandle.h"
#include "engine/render/Texture.h"

#include <span>
#include <vector>

namespace Engine {

class RenderTexture;
struct Picture;

/// `Alpha8` is sampled as white with that alpha.
enum class TextureFormat { Alpha8, RGB24, RGBA32 };

/// A texture whose pixels are held in memory, row by row from the bottom. Changes are drawn after `Apply`.
class Texture2D : public Texture {
public:
    /// Starts out as zero bytes.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    HOST_ONLY explicit Texture2D(const Picture& picture, bool mipChain = false);

    /// Shared textures of one texel.
    static Ref<Texture2D> whiteTexture();
    static Ref<Texture2D> blackTexture();

    TextureFormat format() const { return m_Format; }
    bool hasMipChain() const { return m_HasMipChain; }

    /// Coordinates outside the texture follow the wrap mode.
    Color GetPixel(int x, int y) const;
    Color GetPixelBilinear(float u, float v) const;
    /// Does nothing outside the texture.
    void SetPixel(int x, int y, const Color& color);

    std::vector<Color32> GetPixels32() const;
    /// There must be one colour for each pixel.
    void SetPixels32(const std::vector<Color32>& colors);
    /// The pixels themselves, without padding: 1, 3 or 4 bytes each.
    HOST_ONLY std::span<uint8_t> pixelData() { return m_Pixels; }

    /// Changes the size and zeroes the pixels.
    void Resize(int width, int height);
    void Apply();

    /// Copies a rectangle of the screen, or of `source`, to (x, y). What lies outside either is left out.
    void ReadPixels(const Rect& area, int x, int y, const Ref<RenderTexture>& source = {});

    /// Takes the size, format and pixels of a PNG or JPEG file, and applies them. False, and no change, for other
    /// bytes.
    bool LoadImage(ByteView file);
    Bytes EncodeToPNG() const;
    Bytes EncodeToJPG(int quality = 75) const;

protected:
    Ref<Object> Clone() override;
    Storage Prepare() override;
    void ReleaseResources() override;

private:
    void Assign(const Picture& picture);
    Picture ToPicture() const;
    Color32 Read(size_t pixel) const;
    void Write(size_t pixel, Color32 color);

    TextureFormat m_Format = TextureFormat::RGBA32;
    bool m_HasMipChain = false;
    bool m_NeedsUpload = true;
    std::vector<uint8_t> m_Pixels;
    GraphicsHandle m_Handle{GraphicsHandle::Kind::Texture};
};

} // namespace Engine
