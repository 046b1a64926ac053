#include "Runtime/GI/GITexture.h"

#include <cstring>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageView.h"

namespace
{
constexpr uint32_t kGITextureHideFlags = 61;
constexpr int32_t kPointFilter = 0;
// The texture's usage as lightmap data, and the linear colour space.
constexpr int32_t kLightmapUsage = 2;
constexpr int32_t kLinearColorSpace = 0;
} // namespace

Texture2D* CreateGITexture(int32_t width, int32_t height, GITextureType type, const char* name)
{
    Texture2D* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->ResetToDefaults();
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->SetHideFlags(kGITextureHideFlags);
    texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, -1, nullptr);
    texture->SetName(name);

    const bool linearData = type == kGITextureEmission || type == kGITextureIrradiance;
    texture->SetUsageMode(linearData ? kLightmapUsage : 0);
    texture->SetStoredColorSpace(linearData ? kLinearColorSpace : 1);

    ImageView pixels;
    if (texture->GetImageView(pixels, 0, 0))
    {
        for (int32_t y = 0; y < pixels.height; ++y)
            std::memset(pixels.Row(y), 0, size_t(pixels.width) * 4);
    }
    texture->Apply(false, false);

    if (type == kGITextureDefault || type == kGITextureAlbedo || type == kGITextureEmission ||
        type == kGITextureInputLightingPoints)
        texture->ApplyFilterMode(kPointFilter);
    return texture;
}
