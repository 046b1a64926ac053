#include "Runtime/Graphics/BlitTextureProvider.h"

#include "Runtime/Graphics/LowerResBlitTexture.h"
#include "Runtime/Graphics/ScreenManager.h"

TextureID BlitTextureProvider::AttachBlitSource(GfxDevice& device, const RenderSurfaceBase& source, void* nativeTexture)
{
    ScreenManager* screen = ScreenManagerInstancePtr();
    if (screen == nullptr)
        return 0;
    LowerResBlitTexture& texture = *screen->GetLowerResBlitTexture();
    texture.AttachSurface(device, source, nativeTexture);
    return texture.GetDeviceTextureId();
}
