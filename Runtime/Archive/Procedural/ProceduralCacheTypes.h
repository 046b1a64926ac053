#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Containers/LabelledStlAllocator.h"

// What the procedural texture cache knows of a procedural material and its generated images. The
// procedural-material system owns the materials and fills these records.

// The generator's image description, stored in cache files and handed back unchanged.
struct ProceduralImageDescription
{
    uint16_t width;
    uint16_t height;
    // Kept as the generator wrote them; the cache does not interpret them.
    uint8_t opaque0;
    uint8_t opaque1;
    // 0 stands for the full chain for width and height.
    uint8_t mipmapCount;
    uint8_t opaque2;
};
static_assert(sizeof(ProceduralImageDescription) == 8, "stored byte for byte in cache files");

struct ProceduralOutputImage
{
    // Allocated through the procedural-material system's allocator.
    void* pixels = nullptr;
    ProceduralImageDescription description{};
};

// Decoded images by texture instance ID, in ascending ID order.
using ProceduralOutputImageMap =
    std::map<int32_t, ProceduralOutputImage, std::less<int32_t>,
             LabelledStlAllocator<std::pair<const int32_t, ProceduralOutputImage>, kMemSubstance>>;
using ProceduralUIDSet = std::set<uint32_t, std::less<uint32_t>, LabelledStlAllocator<uint32_t, kMemSubstance>>;
// File names inside one cache folder, as its info file lists them.
using ProceduralCacheFileList = std::vector<EngineString, LabelledStlAllocator<EngineString, kMemSubstance>>;

struct ProceduralTextureOutput
{
    // 0 when the output feeds no texture.
    int32_t textureInstanceID = 0;
    int32_t textureFormat = 0;
    uint32_t uid = 0;
    int32_t kind = 0;
};

enum ProceduralMaterialFlags : uint32_t
{
    kProceduralFlagOutputsSavedToCache = 1u << 16,
    kProceduralFlagCacheDisabled = 1u << 17,
};

struct ProceduralCacheMaterial
{
    uint8_t hash[16] = {};
    // The two caching behaviours are 4 and 5; any other value leaves the cache alone.
    int32_t m_LoadingBehavior = 0;
    uint32_t flags = 0;
    std::vector<ProceduralTextureOutput, LabelledStlAllocator<ProceduralTextureOutput, kMemSubstance>> outputs;
};
