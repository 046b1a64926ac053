#include "Runtime/Graphics/TextureObjectProvider.h"

#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Image/HDRDecodeValues.h"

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
    const Vector4f hdr = ComputeHDRDecodeValues(texture.GetUsageMode(), linear);
    info.hdrDecode[0] = hdr.x;
    info.hdrDecode[1] = hdr.y;
    info.hdrDecode[2] = hdr.z;
    info.hdrDecode[3] = hdr.w;
    return info;
}
