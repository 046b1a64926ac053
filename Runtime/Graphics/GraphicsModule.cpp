#include "Runtime/Graphics/GraphicsModule.h"

#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"

void RegisterGraphicsModule()
{
    Texture::RegisterObjectClass();
    RenderTexture::RegisterObjectClass();
    Texture2D::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(kGraphicsModule, "tessaly_graphics", &RegisterGraphicsModule, nullptr,
                            "tessaly_baseclasses");
