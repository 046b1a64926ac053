#include "Runtime/GI/Enlighten/TessalyGPUTexture.h"

#include <new>

#include "Platform/Enlighten/GeoMemory.h"

namespace
{
constexpr size_t kAlignment = 16;
}

TessalyGPUTextureUpdater* TessalyGPUTextureUpdater::Create(int32_t rowBytes, int32_t width, int32_t height,
                                                           uint8_t* pixels, int32_t colourSpace, int32_t outputIndex)
{
    void* memory = Geo::AlignedMalloc(sizeof(TessalyGPUTextureUpdater), kAlignment);
    if (memory == nullptr)
        return nullptr;
    return new (memory) TessalyGPUTextureUpdater(rowBytes, width, height, pixels, colourSpace, outputIndex);
}

void TessalyGPUTextureUpdater::Release()
{
    this->~TessalyGPUTextureUpdater();
    Geo::AlignedFree(this);
}

TessalyGPUTexture* TessalyGPUTexture::Create(TessalyGPUTextureUpdater* updater)
{
    void* memory = Geo::AlignedMalloc(sizeof(TessalyGPUTexture), kAlignment);
    if (memory == nullptr)
    {
        updater->Release();
        return nullptr;
    }
    return new (memory) TessalyGPUTexture(updater);
}

void TessalyGPUTexture::Release()
{
    m_Updater->Release();
    this->~TessalyGPUTexture();
    Geo::AlignedFree(this);
}
