#include "Platform/Enlighten/SolutionSpace.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>

#include "Platform/Enlighten/GeoMemory.h"

namespace Enlighten
{
namespace
{
int32_t ReadHeaderInt(const RadSystemCore& core, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, core.m_Header + offset, sizeof(value));
    return value;
}
} // namespace

int32_t GetOutputWidth(const RadSystemCore& core)
{
    return ReadHeaderInt(core, kCoreOutputWidthOffset);
}

int32_t GetOutputHeight(const RadSystemCore& core)
{
    return ReadHeaderInt(core, kCoreOutputHeightOffset);
}

void SetOutputSize(RadSystemCore& core, int32_t width, int32_t height)
{
    std::memcpy(core.m_Header + kCoreOutputWidthOffset, &width, sizeof(width));
    std::memcpy(core.m_Header + kCoreOutputHeightOffset, &height, sizeof(height));
}

RadSystemSolutionSpace* AllocateSystemSolutionSpace(const RadSystemCore& core,
                                                    IGpuTexture* const (&textures)[kSolutionSpaceTextures],
                                                    int32_t outputFormat)
{
    const int32_t width = GetOutputWidth(core), height = GetOutputHeight(core);
    if (outputFormat != kOutputFormatRGBM || width < 0 || height < 0)
        return nullptr;
    void* memory = Geo::AlignedMalloc(sizeof(RadSystemSolutionSpace), alignof(RadSystemSolutionSpace));
    if (memory == nullptr)
        return nullptr;
    RadSystemSolutionSpace* space = new (memory) RadSystemSolutionSpace{width, height, outputFormat, {}};
    std::copy(std::begin(textures), std::end(textures), space->m_Textures);
    return space;
}

void ReleaseSystemSolutionSpace(RadSystemSolutionSpace* space)
{
    if (space == nullptr)
        return;
    for (IGpuTexture* texture : space->m_Textures)
    {
        if (texture != nullptr)
            texture->Release();
    }
    Geo::AlignedFree(space);
}

void EncodeRGBM(const float (&value)[3], uint8_t (&texel)[4])
{
    float channels[3];
    for (int c = 0; c < 3; ++c)
        channels[c] = std::clamp(std::isfinite(value[c]) ? value[c] : 0.0f, 0.0f, kOutputRange);
    const float largest = std::max({channels[0], channels[1], channels[2]});
    // The multiplier rounds up so that the largest channel still fits in a byte.
    const float multiplier = std::min(std::ceil(largest / kOutputRange * 255.0f), 255.0f);
    texel[3] = uint8_t(multiplier);
    for (int c = 0; c < 3; ++c)
    {
        const float scaled = multiplier > 0.0f ? channels[c] / (kOutputRange * multiplier / 255.0f) * 255.0f : 0.0f;
        texel[c] = uint8_t(std::min(std::lround(scaled), 255L));
    }
}

void WriteSolutionSpace(RadSystemSolutionSpace& space, const float* irradiance, size_t pointCount)
{
    const size_t texels = size_t(space.m_Width) * size_t(space.m_Height);
    const size_t written = std::min(pointCount, texels);
    for (IGpuTexture* texture : space.m_Textures)
    {
        IGpuTextureUpdater* updater = texture != nullptr ? texture->GetUpdater() : nullptr;
        if (updater == nullptr || updater->GetPixels() == nullptr || !updater->IsCpuWritable())
            continue;
        updater->BeginUpdate();
        uint8_t* pixels = updater->GetPixels() + updater->GetPixelOffset();
        const size_t rowBytes = size_t(updater->GetRowBytes());
        for (size_t i = 0; i < written; ++i)
        {
            const float value[3] = {irradiance[3 * i], irradiance[3 * i + 1], irradiance[3 * i + 2]};
            uint8_t texel[4];
            EncodeRGBM(value, texel);
            const size_t x = i % size_t(space.m_Width), y = i / size_t(space.m_Width);
            std::memcpy(pixels + y * rowBytes + x * 4, texel, sizeof(texel));
        }
        updater->EndUpdate();
    }
}
} // namespace Enlighten
