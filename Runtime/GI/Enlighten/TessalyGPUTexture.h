#pragma once
#include <cstdint>

#include "Platform/Enlighten/SolutionSpace.h"

// The solver's view of one system's rectangle of an atlas texture's CPU pixels.
class TessalyGPUTextureUpdater : public Enlighten::IGpuTextureUpdater
{
public:
    static constexpr int32_t kKind = 3;

    // Null when the kit's allocator refuses.
    static TessalyGPUTextureUpdater* Create(int32_t rowBytes, int32_t width, int32_t height, uint8_t* pixels,
                                            int32_t colourSpace, int32_t outputIndex);
    void Release() override;
    uint8_t* GetPixels() override { return m_Pixels; }
    int32_t GetRowBytes() const override { return m_RowBytes; }
    int32_t GetPixelOffset() const override { return 0; }
    bool IsCpuWritable() const override { return true; }
    void BeginUpdate() override {}
    void EndUpdate() override {}
    bool IsKind(int32_t kind) const override { return kind == m_Kind; }

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetColourSpace() const { return m_ColourSpace; }
    int32_t GetOutputIndex() const { return m_OutputIndex; }

private:
    TessalyGPUTextureUpdater(int32_t rowBytes, int32_t width, int32_t height, uint8_t* pixels, int32_t colourSpace,
                             int32_t outputIndex)
        : m_RowBytes(rowBytes), m_Width(width), m_Height(height), m_Pixels(pixels), m_ColourSpace(colourSpace),
          m_OutputIndex(outputIndex)
    {
    }
    ~TessalyGPUTextureUpdater() override = default;

    int32_t m_Kind = kKind;
    int32_t m_RowBytes;
    int32_t m_Width;
    int32_t m_Height;
    uint8_t* m_Pixels;
    int32_t m_ColourSpace;
    int32_t m_Reserved = 5;
    int32_t m_OutputIndex;
};

// Owns its updater.
class TessalyGPUTexture : public Enlighten::IGpuTexture
{
public:
    // Null, releasing the updater, when the kit's allocator refuses.
    static TessalyGPUTexture* Create(TessalyGPUTextureUpdater* updater);
    void Release() override;
    Enlighten::IGpuTextureUpdater* GetUpdater() override { return m_Updater; }

private:
    explicit TessalyGPUTexture(TessalyGPUTextureUpdater* updater) : m_Updater(updater) {}
    ~TessalyGPUTexture() override = default;

    TessalyGPUTextureUpdater* m_Updater;
};
