#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/Enlighten/GeoStream.h"

namespace Enlighten
{
// Every serialized kit object: magic, version, a header copied as it stands (beginning with the
// object's 16-byte GUID), then its data blocks, each two 16-bit fields, a signed 32-bit length and
// the bytes. All little-endian.
constexpr uint32_t kBlobMagic = 0xAD105174u;
constexpr size_t kGuidBytes = 16;

struct BlobBlock
{
    uint16_t m_First;
    uint16_t m_Second;
    int32_t m_Length;
    // 16-byte aligned, from the kit's allocator; null when the length is 0.
    void* m_Data;
};

// What tells the four kinds apart. Blocks past the kept ones are skipped when read and written empty.
struct InputWorkspaceKind
{
    static constexpr const char* kReader = "ReadInputWorkspace";
    static constexpr uint32_t kVersion = 16;
    static constexpr size_t kHeaderBytes = 16, kBlocks = 4, kKeptBlocks = 4;
    static constexpr bool kNeedsAllData = true;
};
struct MaterialDataKind
{
    static constexpr const char* kReader = "ReadClusterAlbedoWorkspaceMaterialData";
    static constexpr uint32_t kVersion = 12;
    static constexpr size_t kHeaderBytes = 16, kBlocks = 2, kKeptBlocks = 2;
    // Material data missing its end is still usable: the blocks that are not all there stay empty.
    static constexpr bool kNeedsAllData = false;
};
struct RadSystemCoreKind
{
    static constexpr const char* kReader = "ReadRadSystemCore";
    static constexpr uint32_t kVersion = 37;
    static constexpr size_t kHeaderBytes = 48, kBlocks = 3, kKeptBlocks = 2;
    static constexpr bool kNeedsAllData = true;
};
struct RadProbeSetCoreKind
{
    static constexpr const char* kReader = "ReadRadProbeSetCore";
    static constexpr uint32_t kVersion = 30;
    static constexpr size_t kHeaderBytes = 128, kBlocks = 5, kKeptBlocks = 5;
    static constexpr bool kNeedsAllData = true;
};

// One kit object, created and released through the kit's allocator.
template <class Kind> struct KitBlob
{
    uint8_t m_Header[Kind::kHeaderBytes];
    BlobBlock m_Blocks[Kind::kKeptBlocks];

    // Zeroed header (the invalid GUID) and no blocks; null when the allocator refuses.
    static KitBlob* Create();
    // Frees the blocks and the object.
    void Release();
    const uint8_t* GetGuid() const { return m_Header; }
    // Replaces the block's data with a copy of the bytes; false when the allocator refuses.
    bool SetBlock(size_t index, uint16_t first, uint16_t second, const void* data, int32_t length);
};

using InputWorkspace = KitBlob<InputWorkspaceKind>;
using ClusterAlbedoWorkspaceMaterialData = KitBlob<MaterialDataKind>;
using RadSystemCore = KitBlob<RadSystemCoreKind>;
using RadProbeSetCore = KitBlob<RadProbeSetCoreKind>;

// Null on a wrong magic (reported through the error log), another version (silently), or data that is
// not all there: a negative length or one past the end of the stream fails the object before anything
// is allocated for it.
InputWorkspace* ReadInputWorkspace(Geo::IGeoStream& stream);
ClusterAlbedoWorkspaceMaterialData* ReadClusterAlbedoWorkspaceMaterialData(Geo::IGeoStream& stream);
RadSystemCore* ReadRadSystemCore(Geo::IGeoStream& stream);
RadProbeSetCore* ReadRadProbeSetCore(Geo::IGeoStream& stream);

// The serialized form the readers read; false when the stream refuses a write.
template <class Kind> bool WriteKitBlob(Geo::IGeoStream& stream, const KitBlob<Kind>& blob);
} // namespace Enlighten
