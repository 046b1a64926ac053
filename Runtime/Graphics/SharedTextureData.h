#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/ImageView.h"

// The CPU copy of a texture's pixels that the main thread hands to the render thread: every image
// (one, or six faces) with its full level chain, image after image, plus the format's padding bytes.
// Shared by reference; nobody writes the pixels of a copy someone else also references.
class SharedTextureData : public ThreadSharedObject
{
public:
    // The two bytes of the allocation flags: allocate (high byte) and fill with 0xCD (low byte).
    enum AllocationFlags : uint16_t
    {
        kAllocationNone = 0,
        kAllocationFill = 0x0001,
        kAllocationAllocate = 0x0100,
        kAllocationAllocateAndFill = kAllocationAllocate | kAllocationFill,
    };

    // The label of the pixels: an owner allocated under "TextureCache" keeps its label, any other
    // owner's pixels go under "Texture".
    static MemLabel LabelForOwner(MemLabel ownerLabel);

    // Made in memory of the "Texture" label, which the last DropReference frees it under.
    static SharedTextureData* Create(MemLabel label, int32_t width, int32_t height, TextureFormat format,
                                     int32_t imageSize, int32_t imageCount, int32_t mipCount, uint16_t allocationFlags);

    SharedTextureData(MemLabel label, int32_t width, int32_t height, TextureFormat format, int32_t imageSize,
                      int32_t imageCount, int32_t mipCount, uint16_t allocationFlags);

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    TextureFormat GetFormat() const { return m_Format; }
    int32_t GetImageSize() const { return m_ImageSize; }
    int32_t GetImageCount() const { return m_ImageCount; }
    int32_t GetMipCount() const { return m_MipCount; }
    uint8_t* GetData() { return m_Data.data(); }
    const uint8_t* GetData() const { return m_Data.data(); }
    size_t GetDataSize() const { return m_Data.size(); }

    // A view of level mip of image image; false for an empty buffer, a compressed format, or an image or
    // level the data does not hold.
    bool GetImageView(ImageView& out, int32_t image, int32_t mip) const;

    // Copies one level of one image into destination with the filter: level 0, or with pickLevel the
    // level that best fits the destination's size. Compressed levels are decompressed first. Filter
    // none pads the destination past the level by repeating its last column and row. False only when
    // the level cannot be decompressed (or the data does not hold it).
    bool ExtractImage(const ImageView& destination, BlitFilter filter, bool pickLevel, int32_t image) const;

    // Fills the given level of the given image of destination from this data: with pad and a compressed
    // destination, the best-fitting level's blocks go block row by block row into the top-left and
    // the rest of the level becomes zero; otherwise the level receives ExtractImage (bilinear with
    // rescale, else copied and edge-padded).
    void CopyLevelInto(SharedTextureData& destination, int32_t image, int32_t level, bool pad, bool rescale) const;

private:
    ~SharedTextureData() override = default;

    // Byte offset of level mip inside an image.
    int64_t LevelOffset(int32_t mip) const;

    dynamic_array<uint8_t> m_Data;
    int32_t m_Width;
    int32_t m_Height;
    TextureFormat m_Format;
    int32_t m_ImageSize;
    int32_t m_ImageCount;
    int32_t m_MipCount;
};

// The levels to go down from width x height so that the level fits targetWidth x targetHeight, by
// the integer base-2 logarithms; never below 0.
int32_t MipLevelForSize(int32_t width, int32_t height, int32_t targetWidth, int32_t targetHeight);
