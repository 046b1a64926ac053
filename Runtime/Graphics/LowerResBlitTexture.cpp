#include "Runtime/Graphics/LowerResBlitTexture.h"

#include <new>

#include "Runtime/GfxDevice/GfxDevice.h"

LowerResBlitTexture::LowerResBlitTexture(MemLabel label, ObjectCreationMode creationMode) : Texture(label, creationMode)
{
}

LowerResBlitTexture* LowerResBlitTexture::Create(AwakeMode awakeMode, MemLabel label)
{
    void* memory =
        AllocateWithLabelOrExit(sizeof(LowerResBlitTexture), alignof(LowerResBlitTexture), label, __FILE__, __LINE__);
    auto* texture = new (memory) LowerResBlitTexture(label, kCreateObjectDefault);
    Object::RegisterNewInstance(texture);
    texture->ResetToDefaults();
    texture->AwakeAfterLoad(awakeMode);
    return texture;
}

void LowerResBlitTexture::CleanupBeforeDestroy()
{
    if (m_TexID != 0 && HasGfxDevice())
        GfxDeviceInstance()->UnregisterNativeTexture(m_TexID);
    m_TexID = 0;
    NamedObject::CleanupBeforeDestroy();
}

void LowerResBlitTexture::AttachSurface(GfxDevice& device, const RenderSurfaceBase& surface, void* nativeTexture)
{
    m_Width = surface.width;
    m_Height = surface.height;
    if (m_Width <= 0 || m_Height <= 0)
        return;
    // Metal's texture rows run from the top, so the blit reads the surface flipped.
    const float rowDirection = device.GetRenderer() == kGfxRendererMetal ? -1.0f : 1.0f;
    m_TexelSizeX = 1.0f / float(m_Width);
    m_TexelSizeY = rowDirection / float(m_Height);
    device.RegisterNativeTexture(m_TexID, nativeTexture, kTexDim2D);
}
