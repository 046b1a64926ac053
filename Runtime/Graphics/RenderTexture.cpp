#include "Runtime/Graphics/RenderTexture.h"

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Graphics/RenderTextureTransfer.h"

ClassTypeRecord RenderTexture::s_TypeRecord;

void RenderTexture::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<RenderTexture>(&Texture::s_TypeRecord, kClassID, "RenderTexture", "", false));
}

RenderTexture::RenderTexture(MemLabel label, ObjectCreationMode creationMode) : Texture(label, creationMode)
{
    // Render targets clamp unless told otherwise.
    m_TextureSettings.m_WrapMode = 1;
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(RenderTexture)
