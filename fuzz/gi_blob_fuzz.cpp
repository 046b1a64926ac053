// Reads mutated GI data blobs as a scene's GI load reads them. Input: a tag byte (fuzz/GIBlobTags.h)
// choosing one of the eight readers, then the blob file's bytes. Every size in the file is untrusted:
// a reader must refuse it or produce a blob whose every byte was read from the file, and must free
// everything it made when it refuses. The file lies in the engine's memory file system. What a system
// or probe set brings is then placed as its load places it, in a fixed atlas and probe output of their
// own heap blocks: only what fits may be written there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Platform/Enlighten/GeoMemory.h"
#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Platform/Enlighten/SolutionSpace.h"
#include "Platform/Enlighten/SystemLighting.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GI/Enlighten/GIAtlasTextures.h"
#include "Runtime/GI/Enlighten/GIBlobReaders.h"
#include "Runtime/GI/Enlighten/ProbeSetPositions.h"
#include "Runtime/GI/Enlighten/TessalyGPUTexture.h"
#include "fuzz/FuzzLog.h"
#include "fuzz/GIBlobTags.h"

namespace giblobfuzz
{
constexpr const char* kFolder = "mem:/GI";

class CountingAllocator : public Geo::AnsiAllocator
{
public:
    void* Allocate(size_t size, size_t alignment) override
    {
        void* p = AnsiAllocator::Allocate(size, alignment);
        m_Live += p != nullptr ? 1 : 0;
        return p;
    }
    void Free(void* p) override
    {
        --m_Live;
        AnsiAllocator::Free(p);
    }
    int m_Live = 0;
};
CountingAllocator g_Allocator;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Reads every byte, so that a size larger than what was read shows as an overflow.
void Touch(const void* data, size_t size)
{
    volatile uint8_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum = sum + static_cast<const uint8_t*>(data)[i];
}

template <class Blob> void TouchBlocks(Blob* blob)
{
    for (const Enlighten::BlobBlock& block : blob->m_Blocks)
        Touch(block.m_Data, size_t(block.m_Length));
    blob->Release();
}

constexpr int32_t kAtlasSize = 64, kAtlasX = 40, kAtlasY = 24;
constexpr size_t kProbeOutputCount = 64, kFirstProbe = 5;

// The core's output rectangle written through a solution space, as the solver writes it.
void PlaceOutput(const Enlighten::RadSystemCore& core)
{
    const int32_t width = Enlighten::GetOutputWidth(core), height = Enlighten::GetOutputHeight(core);
    if (!GIAtlasTextures::RectangleFitsAtlas(kAtlasSize, kAtlasX, kAtlasY, width, height))
        return;
    std::vector<uint8_t> atlas(size_t(kAtlasSize) * kAtlasSize * 4);
    uint8_t* pixels = atlas.data() + size_t(kAtlasY) * kAtlasSize * 4 + size_t(kAtlasX) * 4;
    Enlighten::IGpuTexture* const textures[Enlighten::kSolutionSpaceTextures] = {
        GIAtlasTextures::CreateSystemOutputTexture(0, pixels, kAtlasSize, width, height), nullptr, nullptr, nullptr};
    Enlighten::RadSystemSolutionSpace* space =
        Enlighten::AllocateSystemSolutionSpace(core, textures, Enlighten::kOutputFormatRGBM);
    Check(space != nullptr);
    const size_t points = size_t(width) * size_t(height);
    const std::vector<float> irradiance(points * 3, 1.0f);
    Enlighten::WriteSolutionSpace(*space, irradiance.data(), points);
    Enlighten::ReleaseSystemSolutionSpace(space);
}

void PlaceRGBX(const Geo::GeoRGBXTexture& texture)
{
    if (!GIAtlasTextures::RectangleFitsAtlas(kAtlasSize, kAtlasX, kAtlasY, texture.GetWidth(), texture.GetHeight()))
        return;
    std::vector<uint8_t> atlas(size_t(kAtlasSize) * kAtlasSize * 4);
    GIAtlasTextures::CopyRGBXToAtlas(texture, atlas.data(), kAtlasSize * 4, kAtlasX, kAtlasY);
}

void PlaceProbes(const ProbeSetPositions& positions)
{
    if (!ProbeRangeFits(kFirstProbe, positions.size(), kProbeOutputCount))
        return;
    std::vector<float> output(kProbeOutputCount * Enlighten::kProbeFloats);
    std::vector<float> points;
    for (const ProbeSetPosition& position : positions)
        points.insert(points.end(), {position.x, position.y, position.z});
    Enlighten::SolveProbeLighting({}, points, output.data() + kFirstProbe * Enlighten::kProbeFloats);
}

void ReadBlob(BlobTag tag)
{
    const Hash128 hash;
    switch (tag)
    {
    case kInputWorkspace:
        if (Enlighten::InputWorkspace* blob = nullptr; LoadGIInputWorkspace(blob, kFolder, hash, kGIDefaultPlatform))
            TouchBlocks(blob);
        break;
    case kVisibility:
        if (void* data = nullptr; LoadGIVisibilityData(data, kFolder, hash))
            Geo::AlignedFree(data);
        break;
    case kMaterialData:
        if (Enlighten::ClusterAlbedoWorkspaceMaterialData* blob = nullptr; LoadGIMaterialData(blob, kFolder, hash))
            TouchBlocks(blob);
        break;
    case kRadSystemCore:
        if (Enlighten::RadSystemCore* blob = nullptr; LoadGIRadSystemCore(blob, kFolder, hash, kGIDefaultPlatform))
        {
            PlaceOutput(*blob);
            TouchBlocks(blob);
        }
        break;
    case kRGBXTexture:
        if (Geo::GeoRGBXTexture* texture = nullptr; LoadGIRGBXTexture(texture, kFolder, hash))
        {
            Touch(texture->GetTexels(), size_t(texture->GetWidth()) * size_t(texture->GetHeight()) * 4);
            PlaceRGBX(*texture);
            texture->Release();
        }
        break;
    case kTexelIdMap:
        if (TexelIdMap* map = nullptr; LoadGITexelIdMap(map, kFolder, hash))
        {
            if (map->m_Values != nullptr)
                Touch(map->m_Values, size_t(map->m_Width) * size_t(map->m_Height) * 4);
            FreeTexelIdMap(map);
        }
        break;
    case kRadProbeSetCore:
        if (Enlighten::RadProbeSetCore* blob = nullptr; LoadGIRadProbeSetCore(blob, kFolder, hash, kGIDefaultPlatform))
            TouchBlocks(blob);
        break;
    case kProbeSetPositions:
        if (ProbeSetPositions* positions = nullptr; LoadGIProbeSetPositions(positions, kFolder, hash))
        {
            Touch(positions->data(), positions->size() * sizeof(ProbeSetPosition));
            PlaceProbes(*positions);
            FreeProbeSetPositions(positions);
        }
        break;
    case kBlobTagCount:
        break;
    }
}
} // namespace giblobfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    using namespace giblobfuzz;
    SetCurrentThreadAsMain();
    InitializeMemory();
    fuzzlog::DropEngineLog();
    CreateFileSystemRoot();
    FileSystemRootInstance()->AcquireMemoryFileSystem();
    Check(CreateDirectoryRecursive("mem:/GI/00"));
    Geo::SetMemoryAllocator(&g_Allocator);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace giblobfuzz;
    if (size == 0 || data[0] >= kBlobTagCount)
        return 0;
    const BlobTag tag = BlobTag(data[0]);
    const EngineString path = EngineString(kFolder) + "/" + BlobFileName(tag);
    if (!WriteBytesToFile(data + 1, size - 1, path.c_str()))
        return 0;
    ReadBlob(tag);
    Check(g_Allocator.m_Live == 0);
    return 0;
}
