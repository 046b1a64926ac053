#include "Runtime/GI/Enlighten/GIBlobReaders.h"

#include "Platform/Enlighten/GeoMemory.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/GI/Enlighten/TessalyGeoStream.h"

namespace
{
constexpr size_t kBlobAlignment = 16;

EngineString PlatformExtension(const char* tag, int platform)
{
    return EngineString(tag) + "." + GetGIPlatformSuffix(platform);
}

// Opens the blob, runs the read over a stream on it and reports a read that produced nothing. The
// accessor closes on every return.
template <class Blob, class ReadFunction>
bool LoadGIBlob(Blob*& out, const EngineString& folder, const Hash128& hash, const EngineString& extension,
                ReadFunction read)
{
    const EngineString relativeName = GetGIFileName(hash, extension);
    FileAccessor accessor;
    if (!OpenGIFile(accessor, folder, relativeName))
        return false;
    TessalyGeoStream stream(accessor);
    Blob* blob = read(stream);
    if (blob == nullptr)
    {
        ErrorString(FormatToString("Failed reading from: '%s'.\n", relativeName.c_str()).c_str());
        return false;
    }
    out = blob;
    return true;
}

void* ReadVisibilityData(Geo::IGeoStream& stream)
{
    int32_t length = 0;
    if (stream.Read(&length, sizeof(length), 1) != 1 || length < 0 || uint64_t(length) > stream.Remaining())
        return nullptr;
    void* data = Geo::AlignedMalloc(size_t(length), kBlobAlignment);
    if (data == nullptr)
        return nullptr;
    if (stream.Read(data, 1, size_t(length)) != size_t(length) || !stream.IsOk())
    {
        Geo::AlignedFree(data);
        return nullptr;
    }
    return data;
}

Geo::GeoRGBXTexture* ReadRGBXTexture(Geo::IGeoStream& stream)
{
    Geo::GeoRGBXTexture* texture = Geo::GeoRGBXTexture::Create();
    if (texture != nullptr && !texture->Load(stream))
    {
        texture->Release();
        return nullptr;
    }
    return texture;
}

bool ReadTexelIdValues(Geo::IGeoStream& stream, TexelIdMap& map)
{
    int32_t width = 0, height = 0;
    if (stream.Read(&width, sizeof(width), 1) != 1 || stream.Read(&height, sizeof(height), 1) != 1)
        return false;
    map.m_Width = width;
    map.m_Height = height;
    if (int64_t(width) * height <= 0)
        return true;
    // Two negative sides make a positive count of nothing that was ever written.
    if (width < 0)
        return false;
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * sizeof(int32_t);
    if (bytes > stream.Remaining())
        return false;
    TESSALY_FREE(kMemGI, map.m_Values);
    map.m_Values = static_cast<int32_t*>(TESSALY_MALLOC_ALIGNED(kMemGI, size_t(bytes), 16));
    if (map.m_Values == nullptr)
        return false;
    const size_t count = size_t(width) * size_t(height);
    return stream.Read(map.m_Values, sizeof(int32_t), count) == count;
}

TexelIdMap* ReadTexelIdMap(Geo::IGeoStream& stream)
{
    TexelIdMap* map = CreateTexelIdMap();
    if (map != nullptr && !ReadTexelIdValues(stream, *map))
    {
        FreeTexelIdMap(map);
        return nullptr;
    }
    return map;
}

bool ReadPositionEntries(Geo::IGeoStream& stream, ProbeSetPositions& positions)
{
    uint32_t count = 0;
    if (stream.Read(&count, sizeof(count), 1) != 1)
        return false;
    if (uint64_t(count) * sizeof(ProbeSetPosition) > stream.Remaining() || !positions.resize(count, true))
        return false;
    return count == 0 || stream.Read(positions.data(), sizeof(ProbeSetPosition), count) == count;
}

ProbeSetPositions* ReadProbeSetPositions(Geo::IGeoStream& stream)
{
    ProbeSetPositions* positions = CreateProbeSetPositions();
    if (positions != nullptr && !ReadPositionEntries(stream, *positions))
    {
        FreeProbeSetPositions(positions);
        return nullptr;
    }
    return positions;
}
} // namespace

bool LoadGIInputWorkspace(Enlighten::InputWorkspace*& out, const EngineString& folder, const Hash128& hash,
                          int platform)
{
    return LoadGIBlob(out, folder, hash, PlatformExtension("iws", platform), Enlighten::ReadInputWorkspace);
}

bool LoadGIVisibilityData(void*& out, const EngineString& folder, const Hash128& hash)
{
    return LoadGIBlob(out, folder, hash, "vis", ReadVisibilityData);
}

bool LoadGIMaterialData(Enlighten::ClusterAlbedoWorkspaceMaterialData*& out, const EngineString& folder,
                        const Hash128& hash)
{
    return LoadGIBlob(out, folder, hash, "caw", Enlighten::ReadClusterAlbedoWorkspaceMaterialData);
}

bool LoadGIRadSystemCore(Enlighten::RadSystemCore*& out, const EngineString& folder, const Hash128& hash, int platform)
{
    return LoadGIBlob(out, folder, hash, PlatformExtension("rsc", platform), Enlighten::ReadRadSystemCore);
}

bool LoadGIRGBXTexture(Geo::GeoRGBXTexture*& out, const EngineString& folder, const Hash128& hash)
{
    return LoadGIBlob(out, folder, hash, "rgb", ReadRGBXTexture);
}

bool LoadGITexelIdMap(TexelIdMap*& out, const EngineString& folder, const Hash128& hash)
{
    return LoadGIBlob(out, folder, hash, "ecm", ReadTexelIdMap);
}

bool LoadGIRadProbeSetCore(Enlighten::RadProbeSetCore*& out, const EngineString& folder, const Hash128& hash,
                           int platform)
{
    return LoadGIBlob(out, folder, hash, PlatformExtension("rpc", platform), Enlighten::ReadRadProbeSetCore);
}

bool LoadGIProbeSetPositions(ProbeSetPositions*& out, const EngineString& folder, const Hash128& hash)
{
    return LoadGIBlob(out, folder, hash, "pos", ReadProbeSetPositions);
}
