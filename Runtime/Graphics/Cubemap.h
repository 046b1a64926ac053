#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Graphics/Texture2D.h"

// A 2D texture whose pixel data holds six square faces, uploaded as one cube texture. The source
// textures it was made from are only kept for its stored form. Main thread only.
class Cubemap : public Texture2D
{
    TESSALY_DECLARE_OBJECT_CLASS(Cubemap)

public:
    static constexpr int32_t kClassID = 89;
    static constexpr int32_t kFaceCount = 6;

    Cubemap(MemLabel label, ObjectCreationMode creationMode);

    // The 2D texture's stored form, then the source textures.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    int32_t GetImageCount() const override { return kFaceCount; }
    TextureDimension GetTextureDimension() const override { return kTexDimCube; }

    // Square power-of-two faces only; a cube always holds six images, whatever imageCount says.
    bool InitTexture(int32_t width, int32_t height, int32_t format, uint32_t flags, int32_t imageCount,
                     int32_t mipCount, void* nativeTexture) override;
    // Refuses, with the assertion reported, pixel data that is not six square faces.
    void UploadToGfxDevice() override;
    void PrepareStreamedUpload(AsyncUploadRequest& request) override;
    void RebuildMipMap() override;

    const dynamic_array<PPtr<Texture2D>>& GetSourceTextures() const { return m_SourceTextures; }

private:
    dynamic_array<PPtr<Texture2D>> m_SourceTextures;
};
