#pragma once
#include <cstdint>

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Image/ImageBlit.h"

// What texture arrays and volume textures share: width x height layers, depth of them, in one pixel
// buffer the object owns and uploads in one call. Not a class of the type registry: each derived class
// registers itself under Texture. Main thread.
class LayeredTexture : public Texture
{
public:
    ~LayeredTexture() override;

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void ResetToDefaults() override;
    size_t GetExtraMemoryBytes() const override { return m_DataSize; }

    bool HasReloadableData() const override { return m_Data != nullptr || IsReloadableFromDisk(); }
    int32_t GetWidth() const override { return m_Width; }
    int32_t GetHeight() const override { return m_Height; }
    int32_t GetImageCount() const override { return m_Depth; }
    void UnloadFromGfxDevice(bool forceUnload) override;
    void ReloadToGfxDevice() override;
    // Level 0 of the first layer into the destination; false without pixels.
    bool ExtractImage(const ImageView& destination, BlitFilter filter, bool pickLevel, int32_t image) const override;

    // With updateMipmaps the level chain is rebuilt from level 0 first.
    void Apply(bool updateMipmaps);
    virtual void RebuildMipMap() = 0;
    virtual void UploadToGfxDevice() = 0;
    void DeleteGpuTexture();

    int32_t GetDepth() const { return m_Depth; }
    TextureFormat GetTextureFormat() const { return m_Format; }
    uint8_t* GetPixelData() { return m_Data; }
    const uint8_t* GetPixelData() const { return m_Data; }
    uint32_t GetDataSize() const { return m_DataSize; }
    bool IsUploaded() const { return m_Uploaded; }
    bool IsReadable() const { return m_IsReadable; }
    void SetReadable(bool readable) { m_IsReadable = readable; }

protected:
    static constexpr int kPixelAlignment = 32;

    LayeredTexture(MemLabel label, ObjectCreationMode creationMode) : Texture(label, creationMode) {}

    virtual void FreePixelData();
    // The old pixels and the device texture go; the new buffer of dataSize bytes takes their place.
    void ReplacePixelData(uint8_t* data, uint32_t dataSize);
    void SetTexelSizeFromSize();

    // The buffer for stored image data of `size` bytes, null when there is none or it is refused; the
    // old pixels and the device texture go first.
    virtual uint8_t* AcceptStoredImageData(int32_t size, bool stored) = 0;
    // The "image data" field that ends both stored forms; LayeredTextureTransfer.h defines it.
    template <class TransferFunction> void TransferImageData(TransferFunction& transfer);

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    TextureFormat m_Format = kTexFormatARGB32;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_Uploaded = false;
    bool m_IsReadable = true;
};
