#pragma once
#include "Runtime/GfxDevice/TextureObjectService.h"

// The texture classes' answers to the layers below them: the quality settings' texture settings go to
// the process-wide texture settings, and a sheet's texture assignment reads the texture it is given.
class TextureObjectProvider : public TextureObjectService
{
public:
    void SetAnisotropicFilteringMode(int32_t mode) override;
    void SetMasterTextureLimit(int32_t limit, bool reloadTextures) override;
    // "_HDR" from the texture's usage mode, in linear terms only for a linear texture of a linear
    // project.
    ShaderTextureInfo DescribeForShader(const Texture& texture, SheetTextureIdMode mode) override;
};
