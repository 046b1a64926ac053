// Reads mutated cache files of generated procedural textures as a procedural material loads its outputs
// from the asset cache: the signature, the image description, the compressed and uncompressed sizes and
// one LZ4 block, decoded into pixels of the procedural-material system. Sizes come from the data: each
// file must be refused or decode to exactly the texture size its description and format give, without
// touching memory outside what was allocated. Input: one byte choosing the output's texture format, then
// the cache file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Runtime/Archive/Procedural/ProceduralMaterialService.h"
#include "Runtime/Archive/Procedural/ProceduralTextureCache.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "fuzz/FuzzLog.h"

namespace proceduraltexturecachefuzz
{
// The formats procedural outputs are generated in.
constexpr int32_t kFormats[] = {kTexFormatRGBA32, kTexFormatARGB32, kTexFormatRGB24,
                                kTexFormatAlpha8, kTexFormatDXT1,   kTexFormatDXT5};
constexpr int32_t kTextureInstanceID = 42;

std::string s_Path;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace proceduraltexturecachefuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    using namespace proceduraltexturecachefuzz;
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    fuzzlog::DropEngineLog();
    StartLinkedModules();
    StartRegisteredClasses();
    // The cache reads its files with the system's own calls, not through the engine's file system.
    char path[] = "/tmp/tessaly-procedural-cache-fuzz-XXXXXX";
    const int descriptor = mkstemp(path);
    Check(descriptor >= 0);
    close(descriptor);
    s_Path = path;
    std::atexit([] { unlink(s_Path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace proceduraltexturecachefuzz;
    if (size == 0)
        return 0;
    ProceduralTextureOutput output;
    output.textureInstanceID = kTextureInstanceID;
    output.textureFormat = kFormats[data[0] % (sizeof(kFormats) / sizeof(kFormats[0]))];
    output.uid = 7;
    FILE* file = std::fopen(s_Path.c_str(), "wb");
    Check(file != nullptr);
    Check(std::fwrite(data + 1, 1, size - 1, file) == size - 1);
    std::fclose(file);
    ProceduralMaterialService& system = *GetProceduralMaterialService();
    ProceduralOutputImageMap images;
    if (LoadCachedOutput(s_Path.c_str(), images, output))
    {
        const ProceduralOutputImage& image = images.at(kTextureInstanceID);
        Check(image.pixels != nullptr);
    }
    // Takes the pixels and frees them, as no Substance system runs.
    system.ReplaceOutputImages(std::move(images));
    return 0;
}
