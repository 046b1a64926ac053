// tessaly-cache-file-seeds: writes the seeds of a fuzz target that reads the caches' files on disk.
//
//     tessaly-cache-file-seeds TARGET FOLDER
//
// TARGET is asset_cache_info or procedural_texture_cache. The asset cache's seeds are the entry info files
// its writer makes (with names and without); the procedural texture cache's are the target's format byte
// and the files its writer saves for generated outputs of several formats, sizes and mip counts.
// fuzz/corpus/TARGET is this program's output, and the content tests check that it still is.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Archive/Procedural/AssetCacheService.h"
#include "Runtime/Archive/Procedural/ProceduralMaterialService.h"
#include "Runtime/Archive/Procedural/ProceduralTextureCache.h"
#include "Runtime/AssetBundles/AssetCache.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "tools/SeedFolder.h"

namespace cachefileseeds
{
using Bytes = SeedBytes;

Bytes FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Seed> AssetCacheInfoSeeds()
{
    const std::string folder = "mem:/asset-cache-entry";
    FileSystemRootInstance()->AcquireMemoryFileSystem();
    if (!CreateDirectoryAtPath(folder.c_str()))
        return {};
    const int64_t stamp = 1767225600;
    const struct
    {
        const char* name;
        std::vector<EngineString> files;
    } entries[] = {
        {"entry-two-files", {EngineString("CAB-main"), EngineString("CAB-main.resS")}},
        {"entry-no-files", {}},
    };
    std::vector<Seed> seeds;
    for (const auto& entry : entries)
    {
        if (WriteEntryInfo(folder.c_str(), entry.files, &stamp) == 0)
            return {};
        EngineString text;
        if (!ReadTextFile(text, (folder + "/__info").c_str()))
            return {};
        seeds.push_back({entry.name, Bytes(text.c_str(), text.c_str() + text.size())});
    }
    return seeds;
}

// Room for every file: the seeds need the writer, not the cache's accounting.
class UnlimitedCache : public AssetCacheService
{
public:
    EngineString GetFolderPath(const char*, bool) override { return EngineString(); }
    bool ReadFolderInfo(const char*, time_t*, ProceduralCacheFileList*) override { return false; }
    bool WriteFolderInfo(const char*, const ProceduralCacheFileList&, const time_t*) override { return true; }
    bool ReserveSpace(uint64_t) override { return true; }
    void TouchFolder(const char*, time_t) override {}
    void AddUsedBytes(const char*, uint64_t) override {}
};

std::vector<Seed> ProceduralTextureCacheSeeds(const std::string& scratch)
{
    StartLinkedModules();
    StartRegisteredClasses();
    UnlimitedCache cache;
    SetAssetCacheService(&cache);
    ProceduralMaterialService& system = *GetProceduralMaterialService();
    // The format byte is the index in the target's format list.
    const struct
    {
        const char* name;
        uint8_t formatByte;
        int32_t format;
        uint16_t width, height;
        uint8_t mipmapCount;
    } outputs[] = {
        {"rgba32-8x8-full-chain", 0, kTexFormatRGBA32, 8, 8, 0},
        {"rgb24-6x4-one-level", 2, kTexFormatRGB24, 6, 4, 1},
        {"dxt1-16x8-two-levels", 4, kTexFormatDXT1, 16, 8, 2},
    };
    std::vector<Seed> seeds;
    for (const auto& entry : outputs)
    {
        ProceduralTextureOutput output;
        output.textureInstanceID = 42;
        output.textureFormat = entry.format;
        output.uid = 7;
        ProceduralOutputImage image;
        image.description = {entry.width, entry.height, 0, 0, entry.mipmapCount, 0};
        // A mip count of 0 stands for the whole chain down to 1 x 1.
        const int levels = entry.mipmapCount != 0 ? entry.mipmapCount
                                                  : int(std::bit_width(unsigned(std::max(entry.width, entry.height))));
        const uint64_t bytes = system.ComputeTextureSize(entry.width, entry.height, entry.format, levels);
        Bytes pixels(bytes);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint8_t((i / 3) * 29);
        image.pixels = pixels.data();
        const std::string path = scratch + "/" + entry.name + ".cache";
        if (!SaveOutputToCache(path.c_str(), output, image))
            return {};
        const Bytes file = FileBytes(path);
        Bytes seed(file.size() + 1, entry.formatByte);
        std::copy(file.begin(), file.end(), seed.begin() + 1);
        seeds.push_back({entry.name, seed});
    }
    SetAssetCacheService(nullptr);
    return seeds;
}
} // namespace cachefileseeds

int main(int argc, char** argv)
{
    using namespace cachefileseeds;
    if (argc != 3)
    {
        std::fputs("usage: tessaly-cache-file-seeds TARGET FOLDER\n", stderr);
        return 2;
    }
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    CreateFileSystemRoot();
    std::error_code error;
    // A folder of this run's own: the two targets' runs go in parallel and each removes its scratch folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-cache-file-seeds-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::fputs("Could not make a scratch folder.\n", stderr);
        return 1;
    }
    const std::filesystem::path scratch = pattern;
    const std::string target = argv[1];
    const std::vector<Seed> seeds = target == "asset_cache_info"           ? AssetCacheInfoSeeds()
                                    : target == "procedural_texture_cache" ? ProceduralTextureCacheSeeds(scratch)
                                                                           : std::vector<Seed>();
    std::filesystem::remove_all(scratch, error);
    if (seeds.empty())
    {
        std::fprintf(stderr, "No seeds for '%s'.\n", target.c_str());
        return 1;
    }
    const std::string folder = argv[2];
    return WriteSeedFolder(folder, seeds);
}
