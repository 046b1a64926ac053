#include "Platform/Enlighten/KitBlob.h"

#include <cstring>
#include <string>

#include "Platform/Enlighten/GeoErrorLog.h"
#include "Platform/Enlighten/GeoMemory.h"

namespace Enlighten
{
namespace
{
constexpr size_t kBlockAlignment = 16;

void LogReadFailure(const char* reader, const char* what)
{
    Geo::LogError((std::string(reader) + " failed : " + what).c_str());
}

bool ReadU16(Geo::IGeoStream& stream, uint16_t& value)
{
    return stream.Read(&value, sizeof(value), 1) == 1;
}

bool ReadI32(Geo::IGeoStream& stream, int32_t& value)
{
    return stream.Read(&value, sizeof(value), 1) == 1;
}

// False when the block is not all there; the block then stays empty.
bool ReadBlock(Geo::IGeoStream& stream, BlobBlock& block)
{
    uint16_t first = 0, second = 0;
    int32_t length = 0;
    if (!ReadU16(stream, first) || !ReadU16(stream, second) || !ReadI32(stream, length))
        return false;
    if (length < 0 || uint64_t(length) > stream.Remaining())
        return false;
    block.m_First = first;
    block.m_Second = second;
    if (length == 0)
        return true;
    void* data = Geo::AlignedMalloc(size_t(length), kBlockAlignment);
    if (data == nullptr)
        return false;
    if (stream.Read(data, 1, size_t(length)) != size_t(length))
    {
        Geo::AlignedFree(data);
        return false;
    }
    block.m_Data = data;
    block.m_Length = length;
    return true;
}

// A block that is not kept is passed over by its length alone: it may be cut short.
bool SkipBlock(Geo::IGeoStream& stream)
{
    uint16_t first = 0, second = 0;
    int32_t length = 0;
    if (!ReadU16(stream, first) || !ReadU16(stream, second) || !ReadI32(stream, length) || length < 0)
        return false;
    return stream.SetPosition(stream.GetPosition() + uint64_t(length));
}

template <class Kind> KitBlob<Kind>* ReadKitBlob(Geo::IGeoStream& stream)
{
    uint32_t magic = 0, version = 0;
    stream.Read(&magic, sizeof(magic), 1);
    stream.Read(&version, sizeof(version), 1);
    if (magic != kBlobMagic)
    {
        LogReadFailure(Kind::kReader, "invalid data format");
        return nullptr;
    }
    if (version != Kind::kVersion)
        return nullptr;
    KitBlob<Kind>* blob = KitBlob<Kind>::Create();
    if (blob == nullptr)
        return nullptr;
    bool complete = stream.Read(blob->m_Header, 1, Kind::kHeaderBytes) == Kind::kHeaderBytes;
    for (size_t i = 0; i < Kind::kBlocks && complete; ++i)
        complete = i < Kind::kKeptBlocks ? ReadBlock(stream, blob->m_Blocks[i]) : SkipBlock(stream);
    if (!complete && Kind::kNeedsAllData)
    {
        LogReadFailure(Kind::kReader, "corrupt data");
        blob->Release();
        return nullptr;
    }
    return blob;
}
} // namespace

template <class Kind> KitBlob<Kind>* KitBlob<Kind>::Create()
{
    void* memory = Geo::AlignedMalloc(sizeof(KitBlob), alignof(KitBlob));
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, sizeof(KitBlob));
    return static_cast<KitBlob*>(memory);
}

template <class Kind> void KitBlob<Kind>::Release()
{
    for (BlobBlock& block : m_Blocks)
        Geo::AlignedFree(block.m_Data);
    Geo::AlignedFree(this);
}

template <class Kind>
bool KitBlob<Kind>::SetBlock(size_t index, uint16_t first, uint16_t second, const void* data, int32_t length)
{
    BlobBlock& block = m_Blocks[index];
    void* copy = nullptr;
    if (length > 0)
    {
        copy = Geo::AlignedMalloc(size_t(length), kBlockAlignment);
        if (copy == nullptr)
            return false;
        std::memcpy(copy, data, size_t(length));
    }
    Geo::AlignedFree(block.m_Data);
    block = BlobBlock{first, second, length > 0 ? length : 0, copy};
    return true;
}

template <class Kind> bool WriteKitBlob(Geo::IGeoStream& stream, const KitBlob<Kind>& blob)
{
    const uint32_t magic = kBlobMagic, version = Kind::kVersion;
    bool ok = stream.Write(&magic, sizeof(magic), 1) == 1 && stream.Write(&version, sizeof(version), 1) == 1 &&
              stream.Write(blob.m_Header, 1, Kind::kHeaderBytes) == Kind::kHeaderBytes;
    for (size_t i = 0; i < Kind::kBlocks && ok; ++i)
    {
        const BlobBlock empty{0, 0, 0, nullptr};
        const BlobBlock& block = i < Kind::kKeptBlocks ? blob.m_Blocks[i] : empty;
        ok = stream.Write(&block.m_First, sizeof(block.m_First), 1) == 1 &&
             stream.Write(&block.m_Second, sizeof(block.m_Second), 1) == 1 &&
             stream.Write(&block.m_Length, sizeof(block.m_Length), 1) == 1 &&
             (block.m_Length == 0 || stream.Write(block.m_Data, 1, size_t(block.m_Length)) == size_t(block.m_Length));
    }
    return ok;
}

InputWorkspace* ReadInputWorkspace(Geo::IGeoStream& stream)
{
    return ReadKitBlob<InputWorkspaceKind>(stream);
}

ClusterAlbedoWorkspaceMaterialData* ReadClusterAlbedoWorkspaceMaterialData(Geo::IGeoStream& stream)
{
    return ReadKitBlob<MaterialDataKind>(stream);
}

RadSystemCore* ReadRadSystemCore(Geo::IGeoStream& stream)
{
    return ReadKitBlob<RadSystemCoreKind>(stream);
}

RadProbeSetCore* ReadRadProbeSetCore(Geo::IGeoStream& stream)
{
    return ReadKitBlob<RadProbeSetCoreKind>(stream);
}

template struct KitBlob<InputWorkspaceKind>;
template struct KitBlob<MaterialDataKind>;
template struct KitBlob<RadSystemCoreKind>;
template struct KitBlob<RadProbeSetCoreKind>;
template bool WriteKitBlob(Geo::IGeoStream&, const InputWorkspace&);
template bool WriteKitBlob(Geo::IGeoStream&, const ClusterAlbedoWorkspaceMaterialData&);
template bool WriteKitBlob(Geo::IGeoStream&, const RadSystemCore&);
template bool WriteKitBlob(Geo::IGeoStream&, const RadProbeSetCore&);
} // namespace Enlighten
