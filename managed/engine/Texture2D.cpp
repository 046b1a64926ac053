#include "managed/engine/Texture2D.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/Texture2DCalls.h"

ENGINE_CLASS(Texture2D, TessalyEngine::Texture) {}

namespace TessalyEngine
{
Texture2D::Texture2D(int32_t width, int32_t height)
{
    InternalCreate(width, height, kTextureFormatRGBA32, true, false, nullptr);
}

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap)
{
    InternalCreate(width, height, format, mipmap, false, nullptr);
}

void Texture2D::InternalCreate(int32_t width, int32_t height, TextureFormat format, bool mipmap, bool linear,
                               void* nativeTexture)
{
    InternalCalls::Texture2DInternalCreate(this, width, height, format, mipmap, linear, nativeTexture);
}

Texture2D* Texture2D::GetWhiteTexture()
{
    return pravix::Cast<Texture2D>(InternalCalls::Texture2DGetWhiteTexture());
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color color)
{
    InternalCalls::Texture2DSetPixel(this, x, y, &color);
}

Color Texture2D::GetPixelBilinear(float u, float v)
{
    Color result;
    InternalCalls::Texture2DGetPixelBilinear(this, u, v, &result);
    return result;
}

void Texture2D::SetPixels(pravix::Array<Color>* colors, int32_t miplevel)
{
    // C# masks a shift count to its low 5 bits.
    const int32_t shift = miplevel & 31;
    int32_t width = GetWidth() >> shift;
    if (width < 1)
        width = 1;
    int32_t height = GetHeight() >> shift;
    if (height < 1)
        height = 1;
    SetPixels(0, 0, width, height, colors, miplevel);
}

void Texture2D::SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, pravix::Array<Color>* colors,
                          int32_t miplevel)
{
    InternalCalls::Texture2DSetPixels(this, x, y, blockWidth, blockHeight, colors, miplevel);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    InternalCalls::Texture2DApply(this, updateMipmaps, makeNoLongerReadable);
}

void Texture2D::ReadPixels(Rect source, int32_t destX, int32_t destY, bool recalculateMipMaps)
{
    InternalCalls::Texture2DReadPixels(this, &source, destX, destY, recalculateMipMaps);
}

pravix::Array<uint8_t>* Texture2D::EncodeToPNG()
{
    return pravix::Cast<pravix::Array<uint8_t>>(InternalCalls::Texture2DEncodeToPNG(this));
}
} // namespace TessalyEngine
