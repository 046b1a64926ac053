#pragma once
#include <cstdint>

#include "Platform/Enlighten/KitBlob.h"

namespace Enlighten
{
// Where the solver writes a system's lighting: a host-owned rectangle of texels it reaches through the
// updater. Created and released through the kit's allocator by the host.
class IGpuTextureUpdater
{
public:
    // Frees the updater.
    virtual void Release() = 0;
    virtual ~IGpuTextureUpdater() = default;
    // The first texel of the rectangle (null: nothing to write) and the bytes from one row to the next.
    virtual uint8_t* GetPixels() = 0;
    virtual int32_t GetRowBytes() const = 0;
    // Bytes past the first texel where writing starts.
    virtual int32_t GetPixelOffset() const = 0;
    // Whether the solver may write the texels from its own threads.
    virtual bool IsCpuWritable() const = 0;
    // Around each write of the rectangle, on the thread that writes.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual bool IsKind(int32_t kind) const = 0;
};

class IGpuTexture
{
public:
    // Releases the updater, then the texture.
    virtual void Release() = 0;
    virtual ~IGpuTexture() = default;
    virtual IGpuTextureUpdater* GetUpdater() = 0;
};

// The only output format the solver writes: RGBA8 texels in the engine's realtime lightmap encoding, a
// shared multiplier of range 5 in alpha: value = 5 x (alpha / 255) x (channel / 255), linear.
constexpr int32_t kOutputFormatRGBM = 6;
constexpr float kOutputRange = 5.0f;
constexpr int kSolutionSpaceTextures = 4;

// A system's output size is kept in its core's header after the GUID: two signed 32-bit values, width
// then height.
constexpr size_t kCoreOutputWidthOffset = kGuidBytes;
constexpr size_t kCoreOutputHeightOffset = kGuidBytes + 4;
int32_t GetOutputWidth(const RadSystemCore& core);
int32_t GetOutputHeight(const RadSystemCore& core);
void SetOutputSize(RadSystemCore& core, int32_t width, int32_t height);

// The textures one system's solve writes. Input point i lights the texel (i mod width, i / width) of
// every texture held; points past width x height are not written, texels past the points keep theirs.
struct RadSystemSolutionSpace
{
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_OutputFormat;
    IGpuTexture* m_Textures[kSolutionSpaceTextures];
};

// Owns the textures from then on. Null, taking none, for another format, a negative size, or when the
// allocator refuses.
RadSystemSolutionSpace* AllocateSystemSolutionSpace(const RadSystemCore& core,
                                                    IGpuTexture* const (&textures)[kSolutionSpaceTextures],
                                                    int32_t outputFormat);
// Releases the textures and the space; null is ignored.
void ReleaseSystemSolutionSpace(RadSystemSolutionSpace* space);

// One texel of the encoding; negative channels count as 0, those past the range are clamped.
void EncodeRGBM(const float (&value)[3], uint8_t (&texel)[4]);
// Writes irradiance (three floats per input point) into every texture of the space.
void WriteSolutionSpace(RadSystemSolutionSpace& space, const float* irradiance, size_t pointCount);
} // namespace Enlighten
