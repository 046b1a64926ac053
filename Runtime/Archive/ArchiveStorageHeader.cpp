#include "Runtime/Archive/ArchiveStorageHeader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Files/FileAccessor.h"

namespace
{
constexpr size_t kStringChunk = 64;
// Fixed bytes of a block record and the least bytes of a node record (empty path).
constexpr size_t kBlockRecordSize = 10;
constexpr size_t kNodeRecordMinSize = 21;
constexpr size_t kLegacyNodeMinSize = 9;

bool ReadExactly(FileAccessor& stream, void* buffer, uint64_t length)
{
    if (length == 0)
        return true;
    uint64_t got = 0;
    return stream.Read(length, buffer, got) && got == length;
}

uint32_t LoadU32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint64_t LoadU64(const uint8_t* p)
{
    return (uint64_t(LoadU32(p)) << 32) | LoadU32(p + 4);
}

// A bounds-checked cursor over bytes held in memory.
class ByteCursor
{
public:
    ByteCursor(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}

    size_t Remaining() const { return m_Size - m_Position; }
    bool Skip(size_t count)
    {
        if (Remaining() < count)
            return false;
        m_Position += count;
        return true;
    }
    bool Bytes(void* out, size_t count)
    {
        if (Remaining() < count)
            return false;
        std::memcpy(out, m_Bytes + m_Position, count);
        m_Position += count;
        return true;
    }
    bool U16(uint16_t& value)
    {
        if (Remaining() < 2)
            return false;
        value = uint16_t((m_Bytes[m_Position] << 8) | m_Bytes[m_Position + 1]);
        m_Position += 2;
        return true;
    }
    bool U32(uint32_t& value)
    {
        if (Remaining() < 4)
            return false;
        value = LoadU32(m_Bytes + m_Position);
        m_Position += 4;
        return true;
    }
    bool U64(uint64_t& value)
    {
        if (Remaining() < 8)
            return false;
        value = LoadU64(m_Bytes + m_Position);
        m_Position += 8;
        return true;
    }
    bool String(EngineString& text)
    {
        const void* end = std::memchr(m_Bytes + m_Position, 0, Remaining());
        if (end == nullptr)
            return false;
        const size_t length = static_cast<const uint8_t*>(end) - (m_Bytes + m_Position);
        text.assign(reinterpret_cast<const char*>(m_Bytes + m_Position), length);
        m_Position += length + 1;
        return true;
    }

private:
    const uint8_t* m_Bytes;
    size_t m_Size;
    size_t m_Position = 0;
};

bool AppendBytes(dynamic_array<uint8_t>& out, const void* bytes, size_t count)
{
    const size_t at = out.size();
    if (!out.resize(at + count))
        return false;
    if (count != 0)
        std::memcpy(out.data() + at, bytes, count);
    return true;
}

bool AppendU16(dynamic_array<uint8_t>& out, uint16_t value)
{
    const uint8_t bytes[2] = {uint8_t(value >> 8), uint8_t(value)};
    return AppendBytes(out, bytes, 2);
}

bool AppendU32(dynamic_array<uint8_t>& out, uint32_t value)
{
    const uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    return AppendBytes(out, bytes, 4);
}

bool AppendU64(dynamic_array<uint8_t>& out, uint64_t value)
{
    return AppendU32(out, uint32_t(value >> 32)) && AppendU32(out, uint32_t(value));
}

bool AppendString(dynamic_array<uint8_t>& out, const EngineString& text)
{
    return AppendBytes(out, text.c_str(), text.size() + 1);
}

bool HasSerializedFileExtension(const EngineString& path)
{
    const std::string_view view(path);
    const size_t slash = view.rfind('/');
    const size_t dot = view.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return true;
    const std::string_view extension = view.substr(dot + 1);
    return extension == "assets" || extension == "sharedAssets";
}
} // namespace

bool ReadU32BE(FileAccessor& stream, uint32_t& value)
{
    uint8_t bytes[4];
    if (!ReadExactly(stream, bytes, 4))
        return false;
    value = LoadU32(bytes);
    return true;
}

bool ReadU64BE(FileAccessor& stream, uint64_t& value)
{
    uint8_t bytes[8];
    if (!ReadExactly(stream, bytes, 8))
        return false;
    value = LoadU64(bytes);
    return true;
}

bool ReadString(FileAccessor& stream, EngineString& text)
{
    text.clear();
    char chunk[kStringChunk];
    for (;;)
    {
        const uint64_t start = stream.Position();
        uint64_t got = 0;
        if (!stream.Read(sizeof(chunk), chunk, got) || got == 0)
            return false;
        const void* zero = std::memchr(chunk, 0, got);
        if (zero == nullptr)
        {
            text.append(chunk, got);
            continue;
        }
        const size_t length = static_cast<const char*>(zero) - chunk;
        text.append(chunk, length);
        // Leave the stream just after the terminator.
        return stream.Seek(int64_t(start + length + 1), kFileSeekBegin);
    }
}

int ReadSignature(FileAccessor& stream, ArchiveStorageHeader& header)
{
    if (!ReadString(stream, header.signature))
        return kArchiveReadShort;
    const EngineString& signature = header.signature;
    if (signature == kArchiveSignature || signature == kArchiveRawSignature || signature == kArchiveV5Signature)
        return kArchiveReadOk;
    if (signature != kArchiveWebSignature)
        return kArchiveReadInvalid;
    const uint64_t versionPosition = stream.Position();
    uint32_t version = 0;
    if (!ReadU32BE(stream, version))
        return kArchiveReadShort;
    if (version == kArchiveFormatVersion)
        header.signature = kArchiveSignature;
    return stream.Seek(int64_t(versionPosition), kFileSeekBegin) ? kArchiveReadOk : kArchiveReadShort;
}

int ReadHeaderFields(FileAccessor& stream, ArchiveStorageHeader& header)
{
    if (!ReadU32BE(stream, header.formatVersion) || !ReadString(stream, header.engineVersion) ||
        !ReadString(stream, header.engineRevision) || !ReadU64BE(stream, header.totalSize) ||
        !ReadU32BE(stream, header.compressedBlocksInfoSize) || !ReadU32BE(stream, header.uncompressedBlocksInfoSize) ||
        !ReadU32BE(stream, header.flags))
        return kArchiveReadShort;
    if (header.formatVersion > kArchiveFormatVersion ||
        header.uncompressedBlocksInfoSize < header.compressedBlocksInfoSize)
        return kArchiveReadInvalid;
    return kArchiveReadOk;
}

int ReadLegacyHeader(FileAccessor& stream, ArchiveStorageHeader& header, StorageBlockList& blocks)
{
    uint32_t ignored = 0;
    uint8_t ignoredHash[16];
    if (!ReadU32BE(stream, header.formatVersion) || !ReadString(stream, header.engineVersion) ||
        !ReadString(stream, header.engineRevision))
        return kArchiveReadShort;
    if (header.formatVersion >= 4 && (!ReadExactly(stream, ignoredHash, 16) || !ReadU32BE(stream, ignored)))
        return kArchiveReadShort;
    uint32_t dataOffset = 0, firstLevelCount = 0, levelCount = 0;
    if (!ReadU32BE(stream, ignored) || !ReadU32BE(stream, dataOffset) || !ReadU32BE(stream, firstLevelCount) ||
        !ReadU32BE(stream, levelCount))
        return kArchiveReadShort;
    if (firstLevelCount > levelCount)
        return kArchiveReadInvalid;
    // Only the last level's ends matter; the records are read, not kept.
    uint32_t compressedEnd = 0, uncompressedEnd = 0;
    for (uint32_t level = 0; level < levelCount; ++level)
    {
        if (!ReadU32BE(stream, compressedEnd) || !ReadU32BE(stream, uncompressedEnd))
            return kArchiveReadShort;
    }
    uint32_t totalSize = 0;
    if (header.formatVersion >= 2 && !ReadU32BE(stream, totalSize))
        return kArchiveReadShort;
    if (header.formatVersion >= 3 && !ReadU32BE(stream, ignored))
        return kArchiveReadShort;

    header.totalSize = totalSize;
    header.compressedBlocksInfoSize = dataOffset;
    header.uncompressedBlocksInfoSize = dataOffset;
    header.flags = 0;
    const bool web = header.signature == kArchiveWebSignature;
    blocks.assign(
        1, StorageBlock{uncompressedEnd, compressedEnd, uint16_t(kBlockStreamed | (web ? int(kCompressionLzma) : 0))});
    return kArchiveReadOk;
}

bool IsKnownSignature(FileAccessor& stream)
{
    EngineString signature;
    signature.reserve(64);
    if (!ReadString(stream, signature))
        return false;
    return signature == kArchiveSignature || signature == kArchiveWebSignature || signature == kArchiveRawSignature ||
           signature == kArchiveV5Signature;
}

bool IsCurrentFormat(const ArchiveStorageHeader& header)
{
    return header.signature == kArchiveSignature;
}

uint64_t HeaderSize(const ArchiveStorageHeader& header)
{
    if (!IsCurrentFormat(header))
        return header.compressedBlocksInfoSize;
    const uint64_t versions = header.engineVersion.size() + header.engineRevision.size();
    if ((header.flags & kOldWebHeader) != 0)
        return std::strlen(kArchiveWebSignature) + 28 + versions;
    return header.signature.size() + 27 + versions;
}

uint64_t BlocksInfoOffset(const ArchiveStorageHeader& header)
{
    if (!IsCurrentFormat(header))
        return header.compressedBlocksInfoSize;
    if ((header.flags & kBlocksInfoAtEnd) != 0)
        return header.totalSize - header.compressedBlocksInfoSize;
    return HeaderSize(header);
}

uint64_t DataOffset(const ArchiveStorageHeader& header)
{
    if (!IsCurrentFormat(header))
        return header.compressedBlocksInfoSize;
    if ((header.flags & kBlocksInfoAtEnd) != 0)
        return HeaderSize(header);
    return HeaderSize(header) + header.compressedBlocksInfoSize;
}

uint64_t BytesBeforeData(const ArchiveStorageHeader& header)
{
    if (!IsCurrentFormat(header))
        return header.compressedBlocksInfoSize;
    if ((header.flags & kBlocksInfoAtEnd) != 0 && header.totalSize == 0)
        return 0;
    return BlocksInfoOffset(header) + header.compressedBlocksInfoSize;
}

uint64_t BlocksInfoSize(const StorageBlockList& blocks, const StorageNodeList& nodes)
{
    uint64_t size = 16 + 4 + kBlockRecordSize * uint64_t(blocks.size()) + 4;
    for (const StorageNode& node : nodes)
        size += kNodeRecordMinSize + node.path.size();
    return size;
}

bool AppendHeaderBytes(const ArchiveStorageHeader& header, dynamic_array<uint8_t>& out)
{
    return AppendString(out, header.signature) && AppendU32(out, header.formatVersion) &&
           AppendString(out, header.engineVersion) && AppendString(out, header.engineRevision) &&
           AppendU64(out, header.totalSize) && AppendU32(out, header.compressedBlocksInfoSize) &&
           AppendU32(out, header.uncompressedBlocksInfoSize) && AppendU32(out, header.flags);
}

bool AppendBlocksInfoBytes(const uint8_t (&hash)[16], const StorageBlockList& blocks, const StorageNodeList& nodes,
                           dynamic_array<uint8_t>& out)
{
    if (!AppendBytes(out, hash, 16) || !AppendU32(out, uint32_t(blocks.size())))
        return false;
    for (const StorageBlock& block : blocks)
    {
        if (!AppendU32(out, block.uncompressedSize) || !AppendU32(out, block.compressedSize) ||
            !AppendU16(out, block.flags))
            return false;
    }
    if (!AppendU32(out, uint32_t(nodes.size())))
        return false;
    for (const StorageNode& node : nodes)
    {
        if (!AppendU64(out, node.offset) || !AppendU64(out, node.size) || !AppendU32(out, node.flags) ||
            !AppendString(out, node.path))
            return false;
    }
    return true;
}

int ParseBlocksInfo(const uint8_t* bytes, size_t size, bool withDirectory, uint8_t (&hash)[16],
                    StorageBlockList& blocks, StorageNodeList& nodes)
{
    ByteCursor cursor(bytes, size);
    uint32_t blockCount = 0;
    if (!cursor.Bytes(hash, 16) || !cursor.U32(blockCount))
        return kArchiveReadShort;
    if (blockCount > cursor.Remaining() / kBlockRecordSize)
        return kArchiveReadShort;
    blocks.clear();
    blocks.reserve(blockCount);
    for (uint32_t i = 0; i < blockCount; ++i)
    {
        StorageBlock block;
        cursor.U32(block.uncompressedSize);
        cursor.U32(block.compressedSize);
        cursor.U16(block.flags);
        blocks.push_back(block);
    }
    nodes.clear();
    if (!withDirectory)
        return kArchiveReadOk;
    uint32_t nodeCount = 0;
    if (!cursor.U32(nodeCount))
        return kArchiveReadShort;
    if (nodeCount > cursor.Remaining() / kNodeRecordMinSize)
        return kArchiveReadShort;
    nodes.reserve(nodeCount);
    for (uint32_t i = 0; i < nodeCount; ++i)
    {
        StorageNode node;
        if (!cursor.U64(node.offset) || !cursor.U64(node.size) || !cursor.U32(node.flags) || !cursor.String(node.path))
            return kArchiveReadShort;
        if (!IsSafeNodePath(node.path))
            return kArchiveReadInvalid;
        nodes.push_back(static_cast<StorageNode&&>(node));
    }
    return kArchiveReadOk;
}

int ParseLegacyDirectory(const uint8_t* bytes, size_t size, StorageNodeList& nodes)
{
    ByteCursor cursor(bytes, size);
    uint32_t nodeCount = 0;
    if (!cursor.U32(nodeCount))
        return kArchiveReadShort;
    StorageNodeList parsed;
    // Reserve only what the bytes at hand can hold; a longer list simply needs more bytes.
    parsed.reserve(std::min<size_t>(nodeCount, cursor.Remaining() / kLegacyNodeMinSize));
    for (uint32_t i = 0; i < nodeCount; ++i)
    {
        StorageNode node;
        uint32_t offset = 0, nodeSize = 0;
        if (!cursor.String(node.path) || !cursor.U32(offset) || !cursor.U32(nodeSize))
            return kArchiveReadShort;
        if (!IsSafeNodePath(node.path))
            return kArchiveReadInvalid;
        node.offset = offset;
        node.size = nodeSize;
        node.flags = HasSerializedFileExtension(node.path) ? uint32_t(kNodeSerializedFile) : 0u;
        parsed.push_back(static_cast<StorageNode&&>(node));
    }
    nodes.swap(parsed);
    return kArchiveReadOk;
}

bool IsSafeNodePath(const EngineString& path)
{
    const std::string_view view(path);
    if (!view.empty() && (view.front() == '/' || view.front() == '\\'))
        return false;
    size_t start = 0;
    while (start <= view.size())
    {
        size_t end = view.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = view.size();
        if (view.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}
