#include "Runtime/Archive/Procedural/ProceduralTextureCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "Runtime/Archive/Lz4Compressor.h"
#include "Runtime/Archive/Lz4Decompressor.h"
#include "Runtime/Archive/Procedural/AssetCacheService.h"
#include "Runtime/Archive/Procedural/ProceduralMaterialService.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/PlatformFoldersService.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"

namespace
{
// No LZ4 sequence yields more than 255 output bytes per input byte.
constexpr uint64_t kLz4MaxExpansion = 255;

bool UsesCache(const ProceduralCacheMaterial& material)
{
    return (material.m_LoadingBehavior == 4 || material.m_LoadingBehavior == 5) &&
           (material.flags & kProceduralFlagCacheDisabled) == 0;
}

// A local file descriptor that closes itself.
class CacheFile
{
public:
    CacheFile() = default;
    CacheFile(const CacheFile&) = delete;
    CacheFile& operator=(const CacheFile&) = delete;
    ~CacheFile() { Close(); }

    bool OpenForReading(const char* path)
    {
        m_Descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
        return m_Descriptor >= 0;
    }
    bool OpenForWriting(const char* path)
    {
        m_Descriptor = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return m_Descriptor >= 0;
    }
    bool GetLength(uint64_t& length) const
    {
        struct stat status;
        if (::fstat(m_Descriptor, &status) != 0)
            return false;
        length = static_cast<uint64_t>(status.st_size);
        return true;
    }
    // A short read is a failure.
    bool Read(void* destination, size_t size)
    {
        char* out = static_cast<char*>(destination);
        while (size > 0)
        {
            const ssize_t got = ::read(m_Descriptor, out, size);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            out += got;
            size -= static_cast<size_t>(got);
        }
        return true;
    }
    bool Write(const void* source, size_t size)
    {
        const char* in = static_cast<const char*>(source);
        while (size > 0)
        {
            const ssize_t put = ::write(m_Descriptor, in, size);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            in += put;
            size -= static_cast<size_t>(put);
        }
        return true;
    }
    bool Close()
    {
        if (m_Descriptor < 0)
            return true;
        const bool closed = ::close(m_Descriptor) == 0;
        m_Descriptor = -1;
        return closed;
    }

private:
    int m_Descriptor = -1;
};

void PutUInt32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetUInt32(const uint8_t* in)
{
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
           static_cast<uint32_t>(in[3]) << 24;
}

void PutDescription(uint8_t* out, const ProceduralImageDescription& description)
{
    out[0] = static_cast<uint8_t>(description.width);
    out[1] = static_cast<uint8_t>(description.width >> 8);
    out[2] = static_cast<uint8_t>(description.height);
    out[3] = static_cast<uint8_t>(description.height >> 8);
    out[4] = description.opaque0;
    out[5] = description.opaque1;
    out[6] = description.mipmapCount;
    out[7] = description.opaque2;
}

ProceduralImageDescription GetDescription(const uint8_t* in)
{
    ProceduralImageDescription description;
    description.width = static_cast<uint16_t>(in[0] | in[1] << 8);
    description.height = static_cast<uint16_t>(in[2] | in[3] << 8);
    description.opaque0 = in[4];
    description.opaque1 = in[5];
    description.mipmapCount = in[6];
    description.opaque2 = in[7];
    return description;
}

int FullMipmapCount(int width, int height)
{
    int size = std::max(width, height);
    int count = 1;
    while (size > 1)
    {
        size >>= 1;
        ++count;
    }
    return count;
}

uint64_t UncompressedSize(const ProceduralMaterialService& system, const ProceduralImageDescription& description,
                          int textureFormat)
{
    const int mipmapCount =
        description.mipmapCount != 0 ? description.mipmapCount : FullMipmapCount(description.width, description.height);
    return system.ComputeTextureSize(description.width, description.height, textureFormat, mipmapCount);
}

EngineString CacheFileName(uint32_t uid)
{
    return EngineString(FormatToString("%u.cache", uid).c_str());
}

bool ExistsOnDisk(const char* path)
{
    struct stat status;
    return ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

void RemoveFromList(ProceduralCacheFileList& files, const EngineString& name)
{
    files.erase(std::remove(files.begin(), files.end(), name), files.end());
}

void DeleteFolder(const EngineString& folder)
{
    std::error_code error;
    std::filesystem::remove_all(folder.c_str(), error);
}

// The compressed file body after opening; the caller closes the file.
bool WriteCacheData(CacheFile& file, AssetCacheService& cache, const ProceduralImageDescription& description,
                    const void* pixels, uint64_t uncompressedSize)
{
    const Lz4Compressor compressor;
    // Sizes beyond what LZ4 (and the 32-bit size field) take have no bound and fail as compression.
    const uint32_t bound =
        uncompressedSize <= 0xFFFFFFFFu ? compressor.GetMaxCompressedSize(static_cast<uint32_t>(uncompressedSize)) : 0;
    if (bound == 0)
    {
        ErrorString("LZ4 compression failure during cache data compression");
        return false;
    }
    void* compressed =
        AllocateWithLabel(bound, 16, kMemTempAlloc, kAllocateOptionReturnNullOnFailure, __FILE__, __LINE__);
    if (compressed == nullptr)
    {
        ErrorString(
            FormatToString("Could not allocate %d bytes for cache data compression", static_cast<int>(bound)).c_str());
        return false;
    }

    bool written = false;
    uint64_t compressedSize = bound;
    if (!compressor.Compress(pixels, uncompressedSize, compressed, compressedSize, 1) || compressedSize == 0)
    {
        ErrorString("LZ4 compression failure during cache data compression");
    }
    else if (cache.ReserveSpace(compressedSize + kProceduralCacheHeaderSize))
    {
        uint8_t header[kProceduralCacheHeaderSize];
        PutUInt32(header, kProceduralCacheSignature);
        PutDescription(header + 4, description);
        PutUInt32(header + 12, static_cast<uint32_t>(compressedSize));
        PutUInt32(header + 16, static_cast<uint32_t>(uncompressedSize));
        written = file.Write(header, sizeof(header)) && file.Write(compressed, compressedSize);
        if (!written)
            ErrorString("Error while writing compressed cache data");
    }
    FreeWithLabel(compressed, kMemTempAlloc);
    return written;
}
} // namespace

EngineString ProceduralCacheFolderName(const uint8_t (&hash)[16])
{
    EngineString name;
    for (int i = 0; i < 16; ++i)
    {
        if (i != 0)
            name += '_';
        name += UIntToString(hash[i]).c_str();
    }
    return name;
}

bool LoadCachedOutput(const char* path, ProceduralOutputImageMap& images, const ProceduralTextureOutput& output)
{
    ProceduralMaterialService* system = GetProceduralMaterialService();
    CacheFile file;
    if (system == nullptr || !file.OpenForReading(path))
        return false;

    uint64_t length = 0;
    uint8_t header[kProceduralCacheHeaderSize];
    if (!file.GetLength(length) || length < kProceduralCacheHeaderSize || !file.Read(header, sizeof(header)))
        return false;
    const ProceduralImageDescription description = GetDescription(header + 4);
    const uint32_t compressedSize = GetUInt32(header + 12);
    const uint32_t uncompressedSize = GetUInt32(header + 16);
    if (GetUInt32(header) != kProceduralCacheSignature || compressedSize == 0 || uncompressedSize == 0 ||
        length != uint64_t(compressedSize) + kProceduralCacheHeaderSize)
        return false;
    // The sizes come from disk: they must be what this texture needs and what the block can hold
    // before anything is allocated for them.
    if (uncompressedSize != UncompressedSize(*system, description, output.textureFormat) ||
        uncompressedSize > compressedSize * kLz4MaxExpansion)
        return false;

    void* compressed =
        AllocateWithLabel(compressedSize, 16, kMemTempAlloc, kAllocateOptionReturnNullOnFailure, __FILE__, __LINE__);
    if (compressed == nullptr)
        return false;
    void* pixels = nullptr;
    bool decoded = false;
    if (file.Read(compressed, compressedSize) && (pixels = system->AllocateOutputPixels(uncompressedSize)) != nullptr)
    {
        const Lz4Decompressor decompressor;
        uint64_t consumed = compressedSize;
        uint64_t produced = uncompressedSize;
        // A block that decodes to fewer bytes would leave part of the texture undefined.
        decoded = decompressor.Decompress(compressed, consumed, pixels, produced) && produced == uncompressedSize;
    }
    FreeWithLabel(compressed, kMemTempAlloc);
    if (!decoded)
    {
        if (pixels != nullptr)
            system->FreeOutputPixels(pixels);
        return false;
    }

    ProceduralOutputImage& image = images[output.textureInstanceID];
    if (image.pixels != nullptr)
        system->FreeOutputPixels(image.pixels);
    image.pixels = pixels;
    image.description = description;
    return true;
}

bool LoadOutputsFromCache(const ProceduralCacheMaterial& material, ProceduralUIDSet& loadedUIDs)
{
    AssetCacheService* cache = GetAssetCacheService();
    ProceduralMaterialService* system = GetProceduralMaterialService();
    if (!UsesCache(material) || cache == nullptr || system == nullptr)
        return false;
    const EngineString folder = cache->GetFolderPath(ProceduralCacheFolderName(material.hash).c_str(), false);
    ProceduralCacheFileList files;
    if (folder.empty() || !cache->ReadFolderInfo(folder.c_str(), nullptr, &files) || files.empty())
        return false;

    bool allLoaded = true;
    ProceduralOutputImageMap images;
    for (const ProceduralTextureOutput& output : material.outputs)
    {
        if (output.textureInstanceID == 0)
            continue;
        const EngineString name = CacheFileName(output.uid);
        const EngineString path = JoinPathComponents(folder, name);
        if (LoadCachedOutput(path.c_str(), images, output))
        {
            loadedUIDs.insert(output.uid);
        }
        else
        {
            ::unlink(path.c_str());
            RemoveFromList(files, name);
            allLoaded = false;
        }
    }
    system->ReplaceOutputImages(std::move(images));

    if (files.empty())
    {
        DeleteFolder(folder);
        return false;
    }
    cache->WriteFolderInfo(folder.c_str(), files, nullptr);
    cache->TouchFolder(folder.c_str(), std::time(nullptr));
    return allLoaded;
}

bool SaveOutputToCache(const char* path, const ProceduralTextureOutput& output, const ProceduralOutputImage& image)
{
    if ((output.kind == 3 || output.kind == 4) && ExistsOnDisk(path))
        return true;
    AssetCacheService* cache = GetAssetCacheService();
    ProceduralMaterialService* system = GetProceduralMaterialService();
    if (cache == nullptr || system == nullptr)
        return false;
    const uint64_t uncompressedSize = UncompressedSize(*system, image.description, output.textureFormat);

    CacheFile file;
    if (!file.OpenForWriting(path))
        return false;
    bool saved = WriteCacheData(file, *cache, image.description, image.pixels, uncompressedSize);
    // Data that did not reach the disk must not be counted as saved.
    if (!file.Close() && saved)
    {
        ErrorString("Error while writing compressed cache data");
        saved = false;
    }
    SetExcludedFromBackup(path, true);
    return saved;
}

void SaveOutputsToCache(ProceduralCacheMaterial& material, const ProceduralOutputImageMap& images,
                        const ProceduralUIDSet& fromCache)
{
    AssetCacheService* cache = GetAssetCacheService();
    if (!UsesCache(material) || (material.flags & kProceduralFlagOutputsSavedToCache) != 0 || cache == nullptr ||
        GetProceduralMaterialService() == nullptr)
        return;
    const EngineString folder = cache->GetFolderPath(ProceduralCacheFolderName(material.hash).c_str(), true);
    if (folder.empty())
        return;
    ProceduralCacheFileList files;
    cache->ReadFolderInfo(folder.c_str(), nullptr, &files);

    for (const auto& [textureInstanceID, image] : images)
    {
        const auto output = std::find_if(material.outputs.begin(), material.outputs.end(),
                                         [id = textureInstanceID](const ProceduralTextureOutput& candidate)
                                         { return candidate.textureInstanceID == id; });
        if (textureInstanceID == 0 || output == material.outputs.end() || fromCache.count(output->uid) != 0)
            continue;
        const EngineString name = CacheFileName(output->uid);
        const EngineString path = JoinPathComponents(folder, name);
        if (SaveOutputToCache(path.c_str(), *output, image))
        {
            if (std::find(files.begin(), files.end(), name) == files.end())
                files.push_back(name);
        }
        else
        {
            ::unlink(path.c_str());
            RemoveFromList(files, name);
        }
    }

    if (files.empty())
    {
        DeleteFolder(folder);
        return;
    }
    for (const EngineString& name : files)
    {
        const EngineString path = JoinPathComponents(folder, name);
        struct stat status;
        if (::stat(path.c_str(), &status) == 0)
            cache->AddUsedBytes(path.c_str(), static_cast<uint64_t>(status.st_size));
    }
    cache->WriteFolderInfo(folder.c_str(), files, nullptr);
    material.flags |= kProceduralFlagOutputsSavedToCache;
}
