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

    // What an array texture's device allows, and the name its messages give it. An element is a
    // slice, or a cube of six square faces; each of its layers holds a whole level chain.
    struct ArrayLimits
    {
        const char* name;
        const char* countName;
        bool supported;
        int32_t maxSide;
        int32_t maxCount;
        int32_t layersPerElement;
        bool squareLayers;
    };
    // Checks the sizes against the limits, then takes count elements of width x height layers (one
    // level, or a full chain with mipmaps) filled with 0xFF. The bytes of one layer; 0, with the reason
    // reported and the texture unchanged, when the device or the sizes do not allow them.
    int64_t InitArrayLayers(const ArrayLimits& limits, int32_t width, int32_t height, int32_t count,
                            TextureFormat format, bool mipmaps);

    // Rebuilds the level chains of `layers` layers that follow each other layerSize bytes apart, each
    // m_Width x height x depth at level 0; a compressed format is reported with the message instead.
    void RebuildLayerMipChains(int32_t layers, uint32_t layerSize, int32_t height, int32_t depth,
                               const char* compressedMessage);
    // What follows every upload: the texture is found by its device id, sampled with its settings and
    // labelled with its name.
    void FinishUpload(GfxDevice& device);

    virtual void FreePixelData();
    // The old pixels and the device texture go; the new buffer of dataSize bytes takes their place.
    void ReplacePixelData(uint8_t* data, uint32_t dataSize);
    void SetTexelSizeFromSize();

    // The buffer for stored image data of `size` bytes, null when there is none or it is refused; the
    // old pixels and the device texture go first.
    virtual uint8_t* AcceptStoredImageData(int32_t size, bool stored) = 0;
    // Takes a buffer of `size` bytes for stored image data, and `spare` zero bytes after them, in
    // place of the old pixels. Null when out of memory, or when there is a refusal: why the stored
    // sizes do not fit the bytes, reported with the texture's class and name.
    uint8_t* TakeStoredImageData(int32_t size, const char* refusal, size_t spare);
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
