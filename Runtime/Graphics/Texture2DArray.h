#pragma once
#include <cstdint>

#include "Runtime/Graphics/LayeredTexture.h"

// Equally sized 2D slices sampled as one texture. The object owns its pixels in one buffer, every
// slice with its whole level chain, slice after slice, and uploads it in one call. Main thread.
class Texture2DArray : public LayeredTexture
{
    TESSALY_DECLARE_OBJECT_CLASS(Texture2DArray)

public:
    static constexpr int32_t kClassID = 187;

    Texture2DArray(MemLabel label, ObjectCreationMode creationMode);

    // After the name: the sizes, format, level count and byte count, the sampling settings, colour
    // space, readable flag and the pixel bytes. A read refuses image data whose byte count is not the
    // slices' chains.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    TextureDimension GetTextureDimension() const override { return kTexDim2DArray; }

    // Allocates depth slices of width x height (one level, or a full chain with mipmaps) filled with
    // 0xFF; false, with the reason reported, when the device or the sizes do not allow it.
    bool InitTexture(int32_t width, int32_t height, int32_t depth, TextureFormat format, bool mipmaps);
    void RebuildMipMap() override;
    void UploadToGfxDevice() override;

    uint32_t GetSliceSize() const { return m_SliceSize; }

protected:
    void FreePixelData() override;
    uint8_t* AcceptStoredImageData(int32_t size, bool stored) override;

private:
    uint32_t m_SliceSize = 0;
};
