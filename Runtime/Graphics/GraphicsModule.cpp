#include "Runtime/Graphics/GraphicsModule.h"

#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"

void RegisterGraphicsModule()
{
    Texture::RegisterObjectClass();
    RenderTexture::RegisterObjectClass();
}
