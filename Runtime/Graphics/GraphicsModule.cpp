#include "Runtime/Graphics/GraphicsModule.h"

#include "Runtime/BaseClasses/BuiltinTexturesService.h"
#include "Runtime/Graphics/BlitTextureProvider.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/CubemapArray.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture2DArray.h"
#include "Runtime/Graphics/Texture2DCreationProvider.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Graphics/TextureObjectProvider.h"

namespace
{
TextureObjectProvider s_TextureObjects;
BlitTextureProvider s_BlitTexture;
Texture2DCreationProvider s_Texture2DCreation;

void CleanupGraphicsModule()
{
    SetTextureObjectService(nullptr);
    SetTexture2DCreationService(nullptr);
    SetBlitTextureService(nullptr);
    SetCreateBuiltinTexturesHook(nullptr);
}
} // namespace

void RegisterGraphicsModule()
{
    Texture::RegisterObjectClass();
    RenderTexture::RegisterObjectClass();
    Texture2D::RegisterObjectClass();
    Cubemap::RegisterObjectClass();
    CubemapArray::RegisterObjectClass();
    Texture2DArray::RegisterObjectClass();
    Texture3D::RegisterObjectClass();
    SetTextureObjectService(&s_TextureObjects);
    SetTexture2DCreationService(&s_Texture2DCreation);
    SetBlitTextureService(&s_BlitTexture);
    SetCreateBuiltinTexturesHook(&InitBuiltinTextures);
}

TESSALY_MODULE_REGISTRATION(kGraphicsModule, "tessaly_graphics", &RegisterGraphicsModule, &CleanupGraphicsModule,
                            "tessaly_baseclasses");
