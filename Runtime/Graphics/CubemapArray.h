#pragma once
#include <cstdint>

#include "Runtime/Graphics/LayeredTexture.h"

// Cubemaps of one size and format sampled as one texture: the object owns their faces in one buffer,
// cube after cube and face after face, each face with its whole level chain, and uploads it in one call
// where the device has cube arrays. Faces are width x width; the layered height is the width and the
// depth the cube count. Main thread.
class CubemapArray : public LayeredTexture
{
    TESSALY_DECLARE_OBJECT_CLASS(CubemapArray)

public:
    static constexpr int32_t kClassID = 188;
    static constexpr int32_t kFaceCount = 6;

    CubemapArray(MemLabel label, ObjectCreationMode creationMode);

    // After the name: width, cube count, format, level count and byte count, the sampling settings,
    // colour space, readable flag and the pixel bytes. A read refuses image data whose byte count is not
    // count x 6 faces' level chains, and then keeps what it held.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    int32_t GetImageCount() const override { return m_Depth * kFaceCount; }
    TextureDimension GetTextureDimension() const override { return kTexDimCubeArray; }
    bool ExtractImage(const ImageView& destination, BlitFilter filter, bool pickLevel, int32_t image) const override;

    // Allocates count cubes of width x width faces (one level, or a full chain with mipmaps) filled with
    // 0xFF; false, with the reason reported and the texture unchanged, when the device or the sizes do
    // not allow it.
    bool InitTexture(int32_t width, int32_t height, int32_t count, TextureFormat format, bool mipmaps);
    void RebuildMipMap() override;
    void UploadToGfxDevice() override;

    int32_t GetCubemapCount() const { return m_Depth; }
    uint32_t GetFaceSize() const { return m_FaceSize; }

protected:
    void FreePixelData() override;
    uint8_t* AcceptStoredImageData(int32_t size, bool stored) override;

private:
    // The sizes a read brings, taken only with pixel bytes that match them.
    struct StoredSizes
    {
        int32_t width = 0;
        int32_t count = 0;
        int32_t format = 0;
        int32_t mipCount = 1;
    };

    // The pixels hold count x 6 whole faces of at least their top level: what upload and extraction read.
    bool HoldsWholeFaces() const;
    void CommitSizes(const StoredSizes& sizes);

    uint32_t m_FaceSize = 0;
    StoredSizes m_Stored;
};
