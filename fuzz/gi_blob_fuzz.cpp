// Reads mutated GI data blobs as a scene's GI load reads them. Input: a tag byte (fuzz/GIBlobTags.h)
// choosing one of the eight readers, then the blob file's bytes. Every size in the file is untrusted:
// a reader must refuse it or produce a blob whose every byte was read from the file, and must free
// everything it made when it refuses. The file lies in the engine's memory file system.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Platform/Enlighten/GeoMemory.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GI/Enlighten/GIBlobReaders.h"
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
            TouchBlocks(blob);
        break;
    case kRGBXTexture:
        if (Geo::GeoRGBXTexture* texture = nullptr; LoadGIRGBXTexture(texture, kFolder, hash))
        {
            Touch(texture->GetTexels(), size_t(texture->GetWidth()) * size_t(texture->GetHeight()) * 4);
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
