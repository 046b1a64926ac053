#include <benchmark/benchmark.h>
#include <lz4.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Runtime/Archive/Procedural/AssetCacheService.h"
#include "Runtime/Archive/Procedural/ProceduralMaterialService.h"
#include "Runtime/Archive/Procedural/ProceduralTextureCache.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

namespace proceduralcachebench
{
namespace fs = std::filesystem;

constexpr int kSize = 1024;
constexpr size_t kBytes = size_t(kSize) * kSize * 4;
constexpr int kRGBA32 = 4;

// Room for every file; the folder bookkeeping is not what is measured.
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

struct Fixture
{
    fs::path path;
    ProceduralTextureOutput output;
    // The file's LZ4 block, as the reference decodes it.
    std::vector<char> block;

    Fixture()
    {
        InitCleanupRegistry::Global().ExecuteInitializations();
        StartLinkedModules();
        StartRegisteredClasses();
        static UnlimitedCache cache;
        SetAssetCacheService(&cache);
        // Gradients with a little noise: about what a computed output compresses to.
        std::vector<uint8_t> pixels(kBytes);
        uint32_t seed = 12345;
        for (int y = 0; y < kSize; ++y)
        {
            for (int x = 0; x < kSize; ++x)
            {
                seed = seed * 1664525u + 1013904223u;
                uint8_t* p = &pixels[(size_t(y) * kSize + x) * 4];
                p[0] = uint8_t(x / 4);
                p[1] = uint8_t(y / 4);
                p[2] = uint8_t((x + y) / 8 + (seed >> 30));
                p[3] = 255;
            }
        }
        path = fs::temp_directory_path() / ("tessaly-procedural-bench-" + std::to_string(::getpid()) + ".cache");
        output.textureInstanceID = 1;
        output.textureFormat = kRGBA32;
        output.uid = 7;
        ProceduralOutputImage image;
        image.pixels = pixels.data();
        image.description = ProceduralImageDescription{kSize, kSize, 0, 0, 1, 0};
        if (!SaveOutputToCache(path.c_str(), output, image))
            std::abort();
        std::ifstream in(path, std::ios::binary);
        std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        block.assign(file.begin() + kProceduralCacheHeaderSize, file.end());
    }
    ~Fixture() { fs::remove(path); }
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_ReadCachedOutput(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    ProceduralMaterialService& system = *GetProceduralMaterialService();
    for (auto _ : state)
    {
        ProceduralOutputImageMap images;
        if (!LoadCachedOutput(fixture.path.c_str(), images, fixture.output))
            std::abort();
        benchmark::DoNotOptimize(images.begin()->second.pixels);
        system.FreeOutputPixels(images.begin()->second.pixels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

void BM_Lz4DecompressSafe(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    std::vector<char> pixels(kBytes);
    for (auto _ : state)
    {
        if (LZ4_decompress_safe(fixture.block.data(), pixels.data(), int(fixture.block.size()), int(kBytes)) !=
            int(kBytes))
            std::abort();
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
} // namespace proceduralcachebench

BENCHMARK(proceduralcachebench::BM_ReadCachedOutput)->Unit(benchmark::kMicrosecond);
BENCHMARK(proceduralcachebench::BM_Lz4DecompressSafe)->Unit(benchmark::kMicrosecond);
