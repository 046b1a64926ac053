#include "Runtime/Bindings/Texture2DBindings.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Bindings/BindingArrays.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

namespace texture2dbindingdetail
{
static_assert(sizeof(TessalyEngine::Color) == sizeof(ColorRGBAf));

Texture2D& ReadableTexture(pravix::Object*& self)
{
    Texture2D& texture = *NativeObjectOrThrow<Texture2D>(&self);
    if (!texture.IsReadable())
        RaiseTessalyException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. "
                              "You can make the texture readable in the Texture Import Settings.",
                              texture.GetName());
    return texture;
}

// A script's rectangle may hold anything; values no int32 holds would be undefined to convert.
int32_t TruncateTowardZero(float value)
{
    if (std::isnan(value))
        return 0;
    return int32_t(std::clamp(value, -2147483648.0f, 2147483520.0f));
}

ColorRGBAf NativeColor(const TessalyEngine::Color& c)
{
    return ColorRGBAf(c.r, c.g, c.b, c.a);
}
} // namespace texture2dbindingdetail

using namespace texture2dbindingdetail;

pravix::Object* Texture2DGetWhiteTexture()
{
    return GetOrCreateManagedWrapper(GetBuiltinWhiteTexture());
}

void Texture2DInternalCreate(pravix::Object* self, int32_t width, int32_t height, int32_t format, bool mipmap,
                             bool linear, void* nativeTexture)
{
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    if (texture == nullptr)
        RaiseTessalyException("Failed to create texture because of invalid parameters.");
    texture->ResetToDefaults();
    if (!texture->InitTexture(width, height, format, mipmap ? uint32_t(Texture2D::kMipMapsRequested) : 0u, 1, -1,
                              nativeTexture))
    {
        // Its device ids go with it.
        texture->CleanupBeforeDestroy();
        Object::DestroyAndFree(texture);
        RaiseTessalyException("Failed to create texture because of invalid parameters.");
    }
    // 1 samples as sRGB.
    texture->SetStoredColorSpace(linear ? 0 : 1);
    BindManagedObject(self, texture);
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

void Texture2DSetPixel(pravix::Object* self, int32_t x, int32_t y, TessalyEngine::Color* color)
{
    ReadableTexture(self).SetPixel(0, x, y, NativeColor(*color));
}

void Texture2DGetPixelBilinear(pravix::Object* self, float u, float v, TessalyEngine::Color* result)
{
    const ColorRGBAf c = ReadableTexture(self).GetPixelBilinear(0, u, v);
    *result = TessalyEngine::Color(c.r, c.g, c.b, c.a);
}

void Texture2DSetPixels(pravix::Object* self, int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                        pravix::Object* colors, int32_t mip)
{
    Texture2D& texture = ReadableTexture(self);
    const int32_t count = ManagedArrayLength(colors);
    const auto* first =
        count != 0 ? static_cast<const ColorRGBAf*>(ManagedArrayElementAddress(colors, 0, int32_t(sizeof(ColorRGBAf))))
                   : nullptr;
    texture.SetPixels(x, y, blockWidth, blockHeight, count, first, mip, 0);
}

void Texture2DApply(pravix::Object* self, bool updateMipmaps, bool makeNoLongerReadable)
{
    ReadableTexture(self).Apply(updateMipmaps, makeNoLongerReadable);
}

void Texture2DReadPixels(pravix::Object* self, TessalyEngine::Rect* source, int32_t destX, int32_t destY,
                         bool recalculateMipMaps)
{
    Texture2D& texture = ReadableTexture(self);
    // Both devices deliver read-back rows bottom first, as textures store them, so none asks for a flip.
    texture.ReadPixels(0, TruncateTowardZero(source->x), TruncateTowardZero(source->y),
                       TruncateTowardZero(source->width), TruncateTowardZero(source->height), destX, destY, false,
                       recalculateMipMaps);
}

pravix::Object* Texture2DEncodeToPNG(pravix::Object* self)
{
    Texture2D& texture = ReadableTexture(self);
    dynamic_array<uint8_t> encoded(kMemTempAlloc);
    if (!texture.EncodeToPNG(encoded))
        return nullptr;
    return NewManagedByteArray(encoded.data(), encoded.size());
}
