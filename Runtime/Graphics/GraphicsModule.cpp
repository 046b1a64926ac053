#include "Runtime/Graphics/GraphicsModule.h"

#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2DArray.h"
#include "Runtime/Graphics/Texture3D.h"

void RegisterGraphicsModule()
{
    Texture::RegisterObjectClass();
    RenderTexture::RegisterObjectClass();
    Texture2DArray::RegisterObjectClass();
    Texture3D::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(kGraphicsModule, "tessaly_graphics", &RegisterGraphicsModule, nullptr,
                            "tessaly_baseclasses");
