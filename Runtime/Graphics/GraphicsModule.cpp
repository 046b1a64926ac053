#include "Runtime/Graphics/GraphicsClasses.h"

#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"

void RegisterGraphicsClasses()
{
    Texture::RegisterObjectClass();
    RenderTexture::RegisterObjectClass();
}
