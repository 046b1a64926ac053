#include "Runtime/Graphics/TextureObjectProvider.h"

#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Graphics/Texture.h"

namespace
{
// Multiplier, exponent, offset and uses-alpha of the shaders' HDR decode for each usage mode; the
// linear values are the gamma ones raised to 2.2.
void ComputeHDRDecode(int32_t usageMode, bool linear, float out[4])
{
    float values[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    switch (usageMode)
    {
    case 1:
    case 7:
        values[0] = linear ? 4.5947938f : 2.0f;
        break;
    case 2:
    case 5:
        values[0] = linear ? 34.493244f : 5.0f;
        values[1] = linear ? 2.2f : 1.0f;
        values[3] = 1.0f;
        break;
    case 4:
        values[0] = 2.0f;
        values[2] = -1.0f;
        break;
    default:
        break;
    }
    for (int i = 0; i < 4; ++i)
        out[i] = values[i];
}
} // namespace

void TextureObjectProvider::SetAnisotropicFilteringMode(int32_t mode)
{
    Texture::SetAnisotropicFilteringMode(mode);
}

void TextureObjectProvider::SetMasterTextureLimit(int32_t limit, bool reloadTextures)
{
    Texture::SetMasterTextureLimit(limit, reloadTextures);
}

ShaderTextureInfo TextureObjectProvider::DescribeForShader(const Texture& texture, SheetTextureIdMode mode)
{
    ShaderTextureInfo info;
    const bool own = mode == SheetTextureIdMode::kOwnId;
    info.textureId = own ? texture.GetOwnTextureId() : texture.GetDeviceTextureId();
    info.dimension = texture.GetTextureDimension();
    info.vrUsage = texture.GetVRUsage();
    texture.GetTexelSize(&info.texelSize[0], &info.texelSize[1]);
    info.texelSize[2] = float(own ? texture.GetGPUWidth() : texture.GetWidth());
    info.texelSize[3] = float(own ? texture.GetGPUHeight() : texture.GetHeight());
    const bool linear = ActiveColorSpaceSetting() == 1 && texture.GetStoredColorSpace() == 1;
    ComputeHDRDecode(texture.GetUsageMode(), linear, info.hdrDecode);
    return info;
}
