#include "Runtime/Graphics/GraphicsModule.h"

#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"

void RegisterGraphicsModule()
{
    Texture::RegisterObjectClass();
    RenderTexture::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(kGraphicsModule, "tessaly_graphics", &RegisterGraphicsModule, nullptr,
                            "tessaly_baseclasses");
