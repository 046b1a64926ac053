#pragma once
#include <cstdint>

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Image/ImageBlit.h"

// Equally sized 2D slices sampled as one texture. The object owns its pixels in one buffer, every
// slice with its whole level chain, slice after slice, and uploads it in one call. Main thread.
class Texture2DArray : public Texture
{
    TESSALY_DECLARE_OBJECT_CLASS(Texture2DArray)

public:
    static constexpr int32_t kClassID = 187;

    Texture2DArray(MemLabel label, ObjectCreationMode creationMode);
    ~Texture2DArray() override;

    // After the name: the sizes, format, level count and byte count, the sampling settings, colour
    // space, readable flag and the pixel bytes. A read refuses image data whose byte count is not the
    // slices' chains.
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
    TextureDimension GetTextureDimension() const override { return kTexDim2DArray; }
    void UnloadFromGfxDevice(bool forceUnload) override;
    void ReloadToGfxDevice() override;

    // Allocates depth slices of width x height (one level, or a full chain with mipmaps) filled with
    // 0xFF; false, with the reason reported, when the device or the sizes do not allow it.
    bool InitTexture(int32_t width, int32_t height, int32_t depth, TextureFormat format, bool mipmaps);
    void Apply(bool updateMipmaps);
    void RebuildMipMap();
    void UploadToGfxDevice();
    void DeleteGpuTexture();
    // Level 0 of slice 0 into the destination; false without pixels.
    bool ExtractImage(const ImageView& destination, BlitFilter filter, bool pickLevel, int32_t image) const override;

    int32_t GetDepth() const { return m_Depth; }
    TextureFormat GetTextureFormat() const { return m_Format; }
    uint8_t* GetPixelData() { return m_Data; }
    const uint8_t* GetPixelData() const { return m_Data; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint32_t GetSliceSize() const { return m_SliceSize; }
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
    uint32_t m_SliceSize = 0;
    bool m_Uploaded = false;
    bool m_IsReadable = true;
};
