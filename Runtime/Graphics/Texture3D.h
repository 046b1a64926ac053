#pragma once
#include <cstdint>

#include "Runtime/Graphics/LayeredTexture.h"

// A volume texture of uncompressed pixels. The object owns them in one buffer, level 0 (slice after
// slice, row after row) then each smaller level, one pixel larger than the data, and uploads it in one
// call; a texture that is not readable lets its pixels go once uploaded. Main thread.
class Texture3D : public LayeredTexture
{
    TESSALY_DECLARE_OBJECT_CLASS(Texture3D)

public:
    static constexpr int32_t kClassID = 117;
    static constexpr int kVersion = 2;
    static constexpr int32_t kMaxSize = 2048;

    Texture3D(MemLabel label, ObjectCreationMode creationMode);

    // After the name: the sizes, format, level count and byte count, the sampling settings, readable
    // flag and the pixel bytes. Version 1 stored whether there are mip maps instead of their count. A
    // read refuses image data whose byte count is not the volume's level chain.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    TextureDimension GetTextureDimension() const override { return kTexDim3D; }

    // Allocates a width x height x depth volume (one level, or a full chain with mipmaps) filled with
    // 0xCD; false, with the reason reported, for sizes that are not powers of two from 1 to 2048, an
    // invalid or compressed format, or 2 GB of data or more.
    bool InitTexture(int32_t width, int32_t height, int32_t depth, TextureFormat format, bool mipmaps);
    void RebuildMipMap() override;
    void UploadToGfxDevice() override;

protected:
    uint8_t* AcceptStoredImageData(int32_t size, bool stored) override;
};
