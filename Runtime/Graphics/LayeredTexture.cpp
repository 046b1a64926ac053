#include "Runtime/Graphics/LayeredTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Image/TextureFormatUtilities.h"

LayeredTexture::~LayeredTexture()
{
    LayeredTexture::FreePixelData();
    DeleteGpuTexture();
}

void LayeredTexture::CleanupBeforeDestroy()
{
    DeleteGpuTexture();
    Texture::CleanupBeforeDestroy();
}

void LayeredTexture::AwakeAfterLoad(AwakeMode awakeMode)
{
    Texture::AwakeAfterLoad(awakeMode);
    if (m_Data != nullptr || (awakeMode & ~kInstantiateOrCreateFromCodeAwakeFromLoad) != 0)
        UploadToGfxDevice();
}

void LayeredTexture::ResetToDefaults()
{
    Texture::ResetToDefaults();
    m_TextureSettings.Reset();
}

void LayeredTexture::UnloadFromGfxDevice(bool /*forceUnload*/)
{
    DeleteGpuTexture();
}

// A volume that let its pixels go after the upload reads them again from its file; pixels kept are
// uploaded again.
void LayeredTexture::ReloadToGfxDevice()
{
    if (!ReloadFromDisk(m_Data != nullptr, m_IsReadable))
        UploadToGfxDevice();
}

void LayeredTexture::Apply(bool updateMipmaps)
{
    if (updateMipmaps)
        RebuildMipMap();
    UploadToGfxDevice();
}

void LayeredTexture::DeleteGpuTexture()
{
    if (m_Uploaded && HasGfxDevice())
        GfxDeviceInstance()->DeleteTexture(m_TexID);
    m_Uploaded = false;
}

bool LayeredTexture::ExtractImage(const ImageView& destination, BlitFilter filter, bool, int32_t) const
{
    if (m_Data == nullptr)
        return false;
    ImageView source;
    source.Init(m_Format, m_Width, m_Height, int32_t(GetRowBytesFromWidthAndFormat(m_Width, m_Format)), m_Data);
    BlitImagePixels(source, destination, filter);
    return true;
}

void LayeredTexture::FreePixelData()
{
    TESSALY_FREE(kMemTexture, m_Data);
    m_Data = nullptr;
    m_DataSize = 0;
}

void LayeredTexture::ReplacePixelData(uint8_t* data, uint32_t dataSize)
{
    FreePixelData();
    DeleteGpuTexture();
    m_Data = data;
    m_DataSize = dataSize;
}

void LayeredTexture::SetTexelSizeFromSize()
{
    m_TexelSizeX = 1.0f / float(m_Width);
    m_TexelSizeY = 1.0f / float(m_Height);
}
