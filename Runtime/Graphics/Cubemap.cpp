#include "Runtime/Graphics/Cubemap.h"

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2DTransfer.h"
#include "Runtime/Graphics/TextureInstanceMap.h"
#include "Runtime/Graphics/TextureSizes.h"
#include "Runtime/Image/MipChain.h"
#include "Runtime/Image/TextureFormatUtilities.h"

ClassTypeRecord Cubemap::s_TypeRecord;

namespace
{
constexpr int32_t kCubeWrapClamp = 1;
} // namespace

void Cubemap::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Cubemap>(&Texture2D::s_TypeRecord, kClassID, "Cubemap", "", false));
}

Cubemap::Cubemap(MemLabel label, ObjectCreationMode creationMode)
    : Texture2D(label, creationMode), m_SourceTextures(label)
{
    m_SourceTextures.resize_fill(kFaceCount, PPtr<Texture2D>());
}

template <class TransferFunction> void Cubemap::Transfer(TransferFunction& transfer)
{
    Texture2D::Transfer(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Cubemap)

bool Cubemap::InitTexture(int32_t width, int32_t height, int32_t format, uint32_t flags, int32_t /*imageCount*/,
                          int32_t mipCount, void* nativeTexture)
{
    if (!IsPowerOfTwoSize(width) || !IsPowerOfTwoSize(height))
    {
        ErrorStringObject("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ErrorStringObject("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    return Texture2D::InitTexture(width, width, format, flags, kFaceCount, mipCount, nativeTexture);
}

void Cubemap::UploadToGfxDevice()
{
    // Anything but six square faces would have the device read past the pixels: refused.
    if (GetGPUWidth() != GetGPUHeight() || m_TexData == nullptr || m_TexData->GetImageCount() != kFaceCount ||
        m_TexData->GetDataSize() < uint64_t(m_TexData->GetImageSize()) * kFaceCount)
    {
        ErrorString("GetGPUWidth() != GetGPUHeight() || GetImageCount() != 6");
        return;
    }
    if (!HasGfxDevice() || m_TexData->GetWidth() == 0)
        return;
    UnshareTextureData();
    GfxDevice& device = *GfxDeviceInstance();
    SharedTextureData& data = *m_TexData;
    const int32_t faceSize = data.GetImageSize();
    // The device copies the pixels later: the reference keeps them alive until it has.
    data.AddReference();
    const bool uploaded =
        device.UploadTextureCube(m_TexID, data.GetData(), int64_t(faceSize) * kFaceCount, faceSize, GetGPUWidth(),
                                 data.GetFormat(), m_MipCount, kUploadDataByReference, UploadColorSpace());
    device.ReleaseSharedTextureData(&data);
    TextureInstanceMap::Register(m_TexID, this);
    m_TextureSettings.m_WrapMode = kCubeWrapClamp;
    ApplySettings();
    // A refused upload leaves the device with what it held before, which is still ours to delete.
    m_Uploaded = m_Uploaded || uploaded;
    device.SetTextureDebugLabel(m_TexID, GetName());
    if (!m_IsReadable)
    {
        m_TexData->DropReference(kMemTexture);
        m_TexData = nullptr;
    }
}

void Cubemap::PrepareStreamedUpload(AsyncUploadRequest& request)
{
    request.dimension = kTexDimCube;
    request.imageSize = m_TexData != nullptr ? m_TexData->GetImageSize() : 0;
    request.imageCount = kFaceCount;
    request.uploadMipCount = m_MipCount;
    m_TextureSettings.m_WrapMode = kCubeWrapClamp;
    request.wrapMode = kCubeWrapClamp;
    request.needsConversion = false;
    request.secondTextureId = 0;
}

void Cubemap::RebuildMipMap()
{
    if (!HasMipMap() || m_TexData == nullptr)
        return;
    if (IsCompressedTextureFormat(m_TexData->GetFormat()))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (m_TexData->GetImageCount() != kFaceCount)
    {
        ErrorStringObject("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    UnshareTextureData();
    SharedTextureData& data = *m_TexData;
    const int32_t width = data.GetWidth();
    const TextureFormat format = data.GetFormat();
    // Stored faces may hold fewer levels than their size has: the chain stops at the levels held.
    const int64_t held = ComputeMipChainSize(width, width, format, data.GetMipCount());
    if (held > data.GetImageSize() || uint64_t(data.GetImageSize()) * kFaceCount > data.GetDataSize())
        return;
    for (int32_t face = 0; face < kFaceCount; face++)
        BuildMipChain(data.GetData() + int64_t(face) * data.GetImageSize(), width, width, 1, format,
                      data.GetMipCount());
}
