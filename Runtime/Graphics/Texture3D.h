#pragma once
#include <cstdint>

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Image/ImageBlit.h"

// A volume texture of uncompressed pixels. The object owns them in one buffer, level 0 (slice after
// slice, row after row) then each smaller level, one pixel larger than the data, and uploads it in one
// call; a texture that is not readable lets its pixels go once uploaded. Main thread.
class Texture3D : public Texture
{
    TESSALY_DECLARE_OBJECT_CLASS(Texture3D)

public:
    static constexpr int32_t kClassID = 117;
    static constexpr int kVersion = 2;
    static constexpr int32_t kMaxSize = 2048;

    Texture3D(MemLabel label, ObjectCreationMode creationMode);
    ~Texture3D() override;

    // After the name: the sizes, format, level count and byte count, the sampling settings, readable
    // flag and the pixel bytes. Version 1 stored whether there are mip maps instead of their count. A
    // read refuses image data whose byte count is not the volume's level chain.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void ResetToDefaults() override;
    size_t GetExtraMemoryBytes() const override { return m_DataSize; }

    bool HasReloadableData() const override { return m_Data != nullptr; }
    int32_t GetWidth() const override { return m_Width; }
    int32_t GetHeight() const override { return m_Height; }
    int32_t GetImageCount() const override { return m_Depth; }
    TextureDimension GetTextureDimension() const override { return kTexDim3D; }
    void UnloadFromGfxDevice(bool forceUnload) override;
    void ReloadToGfxDevice() override;

    // Allocates a width x height x depth volume (one level, or a full chain with mipmaps) filled with
    // 0xCD; false, with the reason reported, for sizes that are not powers of two from 1 to 2048, an
    // invalid or compressed format, or 2 GB of data or more.
    bool InitTexture(int32_t width, int32_t height, int32_t depth, TextureFormat format, bool mipmaps);
    void Apply(bool updateMipmaps);
    void RebuildMipMap();
    void UploadToGfxDevice();
    void DeleteGpuTexture();
    // Level 0 of the first slice into the destination; false without pixels.
    bool ExtractImage(const ImageView& destination, BlitFilter filter, bool pickLevel, int32_t image) const override;

    int32_t GetDepth() const { return m_Depth; }
    TextureFormat GetTextureFormat() const { return m_Format; }
    uint8_t* GetPixelData() { return m_Data; }
    const uint8_t* GetPixelData() const { return m_Data; }
    uint32_t GetDataSize() const { return m_DataSize; }
    bool IsUploaded() const { return m_Uploaded; }
    bool IsReadable() const { return m_IsReadable; }
    void SetReadable(bool readable) { m_IsReadable = readable; }

private:
    // The buffer for stored image data of `size` bytes, null when there is none or it is refused; the
    // old pixels and the device texture go first.
    uint8_t* AcceptStoredImageData(int32_t size, bool stored);
    void FreePixelData();

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    TextureFormat m_Format = kTexFormatARGB32;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_Uploaded = false;
    bool m_IsReadable = true;
};
