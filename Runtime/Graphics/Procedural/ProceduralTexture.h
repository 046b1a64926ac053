#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Graphics/Procedural/ProceduralOutputDesc.h"
#include "Runtime/Graphics/Procedural/SubstanceTextureResult.h"
#include "Runtime/Graphics/Texture.h"

class ProceduralMaterial;

// What a texture's pixels are: size, level count and texture format.
struct TextureParameters
{
    static constexpr int32_t kNoFormat = 62;

    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    int32_t textureFormat = kNoFormat;

    static const char* GetTypeString() { return "TextureParameters"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
        transfer.Transfer(mipLevels, "mipLevels");
        transfer.Transfer(textureFormat, "textureFormat");
    }
};

// One output of a procedural material as a texture: a 1x1 placeholder until it has content, baked
// pixels from its data, or the results the Substance system computes; it keeps a readable RGBA32 copy
// of its top level when its material is readable. Main thread.
class ProceduralTexture : public Texture
{
    TESSALY_DECLARE_OBJECT_CLASS(ProceduralTexture)

public:
    static constexpr int32_t kClassID = 186;

    ProceduralTexture(MemLabel label, ObjectCreationMode creationMode);
    ~ProceduralTexture() override;

    // Defined in ProceduralTextureTransfer.h.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void PostLoadPrepare() override;
    bool IsExcludedFlag() const override { return false; }
    size_t GetExtraMemoryBytes() const override { return 0; }

    bool HasMipMap() const override { return m_TextureParameters.mipLevels != 1; }
    int32_t MipCount() const override { return m_TextureParameters.mipLevels; }
    int32_t GetWidth() const override { return m_TextureParameters.width; }
    int32_t GetHeight() const override { return m_TextureParameters.height; }
    TextureDimension GetTextureDimension() const override { return kTexDim2D; }
    void UnloadFromGfxDevice(bool forceUnload) override;
    void ReloadToGfxDevice() override;
    bool ExtractImage(const ImageView& destination, BlitFilter filter, bool pickLevel, int32_t image) const override;

    // Registered, reset and awoken with mode 4, which shows the placeholder.
    static ProceduralTexture* Create(MemLabel label);
    static ProceduralTexture* CloneFor(const ProceduralTexture& source, ProceduralMaterial& material);

    // The result's pixels stay with the caller.
    void ApplyResult(const SubstanceTextureResult& result);
    void UploadBakedData();
    void UploadPlaceholder();
    // The readable copy as RGBA32 into destination, which holds the baked width x height pixels.
    bool CopyPixels32(const ImageView& destination) const;
    void RebindMaterialProperties();

    ProceduralOutputDesc& GetOutputDesc() { return m_Output; }
    const ProceduralOutputDesc& GetOutputDesc() const { return m_Output; }
    bool HasContent() const { return m_HasContent; }
    void SetHasContent(bool hasContent) { m_HasContent = hasContent; }
    int32_t GetMaterialInstanceID() const { return m_SubstanceMaterial; }
    ProceduralMaterial* GetMaterial() const { return m_Material; }
    void SetMaterial(ProceduralMaterial* material);
    const TextureParameters& GetTextureParameters() const { return m_TextureParameters; }
    const TextureParameters& GetBakedParameters() const { return m_BakedParameters; }
    const std::vector<uint8_t>& GetBakedData() const { return m_BakedData; }
    void SetBakedData(std::vector<uint8_t> data, const TextureParameters& parameters);
    TextureID GetSourceTextureId() const { return m_SourceTextureId; }

private:
    // The data the device gets for the parameters' size, format and levels, after the master limit.
    void UploadData(const uint8_t* data, int64_t size, const TextureParameters& parameters);
    void ApplySettingsFor(bool hasMipMap);
    int32_t UploadColorSpace() const;

    int32_t m_SubstanceMaterial = 0;
    ProceduralMaterial* m_Material = nullptr;
    TextureParameters m_TextureParameters;
    std::vector<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
    TextureID m_SourceTextureId = 0;
    ProceduralOutputDesc m_Output;
    bool m_HasContent = false;
};
