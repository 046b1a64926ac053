#pragma once
#include <cstdint>

#include "Runtime/Graphics/Texture.h"

// The texture that cameras and image effects render into. Loading only describes the target; the
// device surfaces are made later, from this description.
class RenderTexture : public Texture
{
    TESSALY_DECLARE_OBJECT_CLASS(RenderTexture)

public:
    static constexpr int32_t kClassID = 84;

    RenderTexture(MemLabel label, ObjectCreationMode creationMode);

    // After the name: the size, samples, depth format before colour format, the three flags, padding
    // to 4, then the sampling settings.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    int32_t GetWidth() const override { return m_Width; }
    int32_t GetHeight() const override { return m_Height; }
    TextureDimension GetTextureDimension() const override { return kTexDim2D; }
    // The device surfaces are made from the description later; until they exist there is nothing to
    // unload or reload.
    void UnloadFromGfxDevice(bool) override {}
    void ReloadToGfxDevice() override {}
    // The pixels live on the device only.
    bool ExtractImage(const ImageView&, BlitFilter, bool, int32_t) const override { return false; }

    // The stored description.
    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_ColorFormat = 0;
    int32_t m_DepthFormat = 2;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
};
