#pragma once
#include <cstdint>

#include "managed/engine/Color.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Texture.h"

namespace TessalyEngine
{
// TessalyEngine.TextureFormat: the engine's texture-format numbers, as far as scripts make textures of
// them.
enum TextureFormat : int32_t
{
    kTextureFormatAlpha8 = 1,
    kTextureFormatARGB4444 = 2,
    kTextureFormatRGB24 = 3,
    kTextureFormatRGBA32 = 4,
    kTextureFormatARGB32 = 5,
    kTextureFormatRGB565 = 7,
    kTextureFormatR16 = 9,
    kTextureFormatRGBA4444 = 13,
    kTextureFormatBGRA32 = 14,
    kTextureFormatRHalf = 15,
    kTextureFormatRGHalf = 16,
    kTextureFormatRGBAHalf = 17,
    kTextureFormatRFloat = 18,
    kTextureFormatRGFloat = 19,
    kTextureFormatRGBAFloat = 20,
    kTextureFormatPVRTCRGB2 = 30,
    kTextureFormatPVRTCRGBA2 = 31,
    kTextureFormatPVRTCRGB4 = 32,
    kTextureFormatPVRTCRGBA4 = 33,
    kTextureFormatETCRGB4 = 34,
    kTextureFormatETC2RGB = 45,
    kTextureFormatETC2RGBA1 = 46,
    kTextureFormatETC2RGBA8 = 47,
};

// TessalyEngine.Texture2D: a 2D texture, loaded or made by a script. Pixel access needs a readable
// texture: the native side raises TessalyException on one that is not and leaves it alone.
class Texture2D : public Texture
{
    PRAVIX_OBJECT(Texture2D, Texture)
public:
    // RGBA32 with a full mip chain, sampled as sRGB. Invalid sizes raise TessalyException and leave the
    // object without a native texture.
    Texture2D(int32_t width, int32_t height);
    Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap);

    // Null before the engine's built-in textures exist.
    static Texture2D* GetWhiteTexture();

    void SetPixel(int32_t x, int32_t y, Color color);
    // White where the texture cannot be sampled.
    Color GetPixelBilinear(float u, float v);
    // The whole of the mip level: its size is the texture's shifted by the level, at least 1 each way.
    void SetPixels(pravix::Array<Color>* colors, int32_t miplevel = 0);
    void SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, pravix::Array<Color>* colors,
                   int32_t miplevel);
    // Rebuilds the mip chain and keeps the texture readable.
    void Apply() { Apply(true, false); }
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    // From the current render target; the rectangle's values are truncated to whole pixels.
    void ReadPixels(Rect source, int32_t destX, int32_t destY) { ReadPixels(source, destX, destY, true); }
    void ReadPixels(Rect source, int32_t destX, int32_t destY, bool recalculateMipMaps);
    // The PNG file's bytes, or null when the texture cannot be encoded.
    pravix::Array<uint8_t>* EncodeToPNG();

private:
    void InternalCreate(int32_t width, int32_t height, TextureFormat format, bool mipmap, bool linear,
                        void* nativeTexture);
};
} // namespace TessalyEngine
