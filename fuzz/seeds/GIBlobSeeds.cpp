// tessaly-gi-blob-seeds: writes the seeds of the GI blob fuzz target.
//
//     tessaly-gi-blob-seeds FOLDER
//
// Each seed is the target's tag byte and a blob file: the kit's objects and RGBX texture as the kit
// writes them through the engine's GI file stream, and the engine's own texel identifier maps, probe
// positions and visibility data. fuzz/corpus/gi_blob is this program's output beside a few hand-made
// files, and the content tests check that it still is.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Enlighten/GeoMemory.h"
#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Platform/Enlighten/KitBlob.h"
#include "Platform/Enlighten/SolutionSpace.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GI/Enlighten/TessalyGeoStream.h"
#include "fuzz/GIBlobTags.h"

namespace giblobseeds
{
using giblobfuzz::BlobTag;

// Writes through the engine's stream into a memory file of its own and answers the file's bytes.
template <class Write> std::string StreamBytes(Write write)
{
    static int files = 0;
    const std::string path = "mem:/gi-blob-seed-" + std::to_string(files++);
    {
        FileAccessor accessor;
        if (!accessor.Open(path.c_str(), kFileModeWrite))
            return {};
        TessalyGeoStream stream(accessor);
        if (!write(stream) || !stream.Flush())
            return {};
    }
    FileAccessor reader;
    if (!reader.Open(path.c_str(), kFileModeRead))
        return {};
    std::string bytes(reader.Size(), '\0');
    uint64_t read = 0;
    reader.ReadAt(0, bytes.size(), bytes.data(), read);
    bytes.resize(read);
    return bytes;
}

// The header's bytes are i x 7 + 1; for a radiosity core with an output size, that size follows the GUID.
template <class Blob>
std::string KitBlobSeed(std::vector<std::string> blocks, int32_t outputWidth = -1, int32_t outputHeight = -1)
{
    Blob* blob = Blob::Create();
    for (size_t i = 0; i < sizeof(blob->m_Header); ++i)
        blob->m_Header[i] = uint8_t(i * 7 + 1);
    if constexpr (std::is_same_v<Blob, Enlighten::RadSystemCore>)
    {
        if (outputWidth >= 0)
            Enlighten::SetOutputSize(*blob, outputWidth, outputHeight);
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        blob->SetBlock(i, uint16_t(i), uint16_t(i + 1), blocks[i].data(), int32_t(blocks[i].size()));
    const std::string bytes =
        StreamBytes([&](Geo::IGeoStream& stream) { return Enlighten::WriteKitBlob(stream, *blob); });
    blob->Release();
    return bytes;
}

std::string RGBXSeed(int32_t width, int32_t height)
{
    Geo::GeoRGBXTexture* texture = Geo::GeoRGBXTexture::Create();
    texture->Resize(width, height);
    for (int32_t i = 0; i < width * height * 4; ++i)
        texture->GetTexels()[i] = uint8_t(i * 13);
    const std::string bytes = StreamBytes([&](Geo::IGeoStream& stream) { return texture->Save(stream); });
    texture->Release();
    return bytes;
}

template <class T> void Append(std::string& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

std::string TexelIdMapSeed(int32_t width, int32_t height)
{
    std::string bytes;
    Append(bytes, width);
    Append(bytes, height);
    for (int32_t i = 0; i < width * height; ++i)
        Append(bytes, int32_t(i / 3));
    return bytes;
}

std::string PositionsSeed(uint32_t count)
{
    std::string bytes;
    Append(bytes, count);
    for (uint32_t i = 0; i < count * 4; ++i)
        Append(bytes, float(i) * 0.5f);
    return bytes;
}

std::string VisibilitySeed(int32_t length)
{
    std::string bytes;
    Append(bytes, length);
    for (int32_t i = 0; i < length; ++i)
        bytes.push_back(char(i));
    return bytes;
}

bool WriteSeed(const std::string& folder, const char* name, BlobTag tag, const std::string& blob)
{
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.put(char(tag));
    out.write(blob.data(), std::streamsize(blob.size()));
    return bool(out);
}
} // namespace giblobseeds

int main(int argc, char** argv)
{
    using namespace giblobseeds;
    using namespace giblobfuzz;
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: tessaly-gi-blob-seeds FOLDER\n");
        return 2;
    }
    SetCurrentThreadAsMain();
    InitializeMemory();
    CreateFileSystemRoot();
    FileSystemRootInstance()->AcquireMemoryFileSystem();
    Geo::AnsiAllocator allocator;
    Geo::SetMemoryAllocator(&allocator);
    const std::string folder = argv[1];
    const struct
    {
        const char* name;
        BlobTag tag;
        std::string blob;
    } seeds[] = {
        {"input_workspace", kInputWorkspace, KitBlobSeed<Enlighten::InputWorkspace>({"pts", "", "clusters", "x"})},
        {"visibility", kVisibility, VisibilitySeed(24)},
        {"material_data", kMaterialData, KitBlobSeed<Enlighten::ClusterAlbedoWorkspaceMaterialData>({"alb", "emit"})},
        {"rad_system_core", kRadSystemCore, KitBlobSeed<Enlighten::RadSystemCore>({"core-data", "more"})},
        {"rad_system_core_output", kRadSystemCore, KitBlobSeed<Enlighten::RadSystemCore>({"core-data"}, 24, 40)},
        {"rgbx_texture", kRGBXTexture, RGBXSeed(3, 2)},
        {"texel_id_map", kTexelIdMap, TexelIdMapSeed(4, 3)},
        {"texel_id_map_empty", kTexelIdMap, TexelIdMapSeed(0, 0)},
        {"rad_probe_set_core", kRadProbeSetCore,
         KitBlobSeed<Enlighten::RadProbeSetCore>({"a", "bb", "ccc", "", "eeeee"})},
        {"probe_set_positions", kProbeSetPositions, PositionsSeed(3)},
        {"probe_set_positions_empty", kProbeSetPositions, PositionsSeed(0)},
    };
    int status = 0;
    for (const auto& seed : seeds)
    {
        if (seed.blob.empty() || !WriteSeed(folder, seed.name, seed.tag, seed.blob))
        {
            std::fprintf(stderr, "could not write the seed %s\n", seed.name);
            status = 1;
        }
        else
            std::printf("%s/%s\n", folder.c_str(), seed.name);
    }
    Geo::SetMemoryAllocator(nullptr);
    return status;
}
