#include "Runtime/Archive/tests/support/ArchiveTestSupport.h"

#include <lz4.h>
#include <lzma.h>

#include <new>

namespace archivetest
{
Bytes& Bytes::U8(uint8_t value)
{
    m_Data.push_back(char(value));
    return *this;
}

Bytes& Bytes::U16(uint16_t value)
{
    return U8(uint8_t(value >> 8)).U8(uint8_t(value));
}

Bytes& Bytes::U32(uint32_t value)
{
    return U16(uint16_t(value >> 16)).U16(uint16_t(value));
}

Bytes& Bytes::U64(uint64_t value)
{
    return U32(uint32_t(value >> 32)).U32(uint32_t(value));
}

Bytes& Bytes::Str(const std::string& text)
{
    m_Data += text;
    m_Data.push_back('\0');
    return *this;
}

Bytes& Bytes::Raw(const std::string& bytes)
{
    m_Data += bytes;
    return *this;
}

std::string BlocksInfo(const std::vector<Block>& blocks, const std::vector<Node>* nodes)
{
    Bytes bytes;
    bytes.Raw(std::string(16, '\x5a')).U32(uint32_t(blocks.size()));
    for (const Block& block : blocks)
        bytes.U32(block.uncompressedSize).U32(block.compressedSize).U16(block.flags);
    if (nodes != nullptr)
    {
        bytes.U32(uint32_t(nodes->size()));
        for (const Node& node : *nodes)
            bytes.U64(node.offset).U64(node.size).U32(node.flags).Str(node.path);
    }
    return bytes.Data();
}

std::string CurrentArchive::Build() const
{
    const std::string& stored = storedBlocksInfo.empty() ? blocksInfo : storedBlocksInfo;
    const std::string version = "5.x.x";
    const std::string revision = "5.6.7f1";
    const uint64_t headerSize = 9 + 27 + version.size() + revision.size();
    const uint64_t total = totalSize >= 0 ? uint64_t(totalSize) : headerSize + stored.size() + data.size();
    Bytes bytes;
    bytes.Str("TessalyFS").U32(formatVersion).Str(version).Str(revision).U64(total).U32(uint32_t(stored.size()));
    bytes.U32(uncompressedBlocksInfoSize >= 0 ? uint32_t(uncompressedBlocksInfoSize) : uint32_t(blocksInfo.size()))
        .U32(flags);
    if ((flags & 0x80) != 0)
        bytes.Raw(data).Raw(stored);
    else
        bytes.Raw(stored).Raw(data);
    return bytes.Data();
}

std::string LegacyArchive(const std::string& signature, uint32_t compressedEnd, uint32_t uncompressedEnd,
                          const std::string& data)
{
    Bytes header;
    header.Str(signature).U32(3).Str("2.x.x").Str("2.6.1f1");
    // ignored u32, header size, first level count, level count, one level, total size, ignored u32
    const uint32_t headerSize = uint32_t(header.Size() + 4 * 4 + 8 + 4 + 4);
    header.U32(0).U32(headerSize).U32(1).U32(1).U32(compressedEnd).U32(uncompressedEnd);
    header.U32(uint32_t(headerSize + data.size())).U32(0);
    return header.Data() + data;
}

std::string LegacyDirectory(const std::vector<Node>& nodes)
{
    Bytes bytes;
    bytes.U32(uint32_t(nodes.size()));
    for (const Node& node : nodes)
        bytes.Str(node.path).U32(uint32_t(node.offset)).U32(uint32_t(node.size));
    return bytes.Data();
}

std::string Lz4Compress(const std::string& plain)
{
    std::string out(size_t(LZ4_compressBound(int(plain.size()))), '\0');
    const int size = LZ4_compress_default(plain.data(), out.data(), int(plain.size()), int(out.size()));
    out.resize(size_t(size > 0 ? size : 0));
    return out;
}

std::string LzmaCompressWithLength(const std::string& plain)
{
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK)
        return std::string();
    std::string out(plain.size() + plain.size() / 2 + 1024, '\0');
    stream.next_in = reinterpret_cast<const uint8_t*>(plain.data());
    stream.avail_in = plain.size();
    stream.next_out = reinterpret_cast<uint8_t*>(out.data());
    stream.avail_out = out.size();
    lzma_ret result = LZMA_OK;
    while (result == LZMA_OK)
        result = lzma_code(&stream, LZMA_FINISH);
    out.resize(stream.total_out);
    lzma_end(&stream);
    return result == LZMA_STREAM_END ? out : std::string();
}

std::string LzmaCompress(const std::string& plain)
{
    const std::string withLength = LzmaCompressWithLength(plain);
    return withLength.substr(0, 5) + withLength.substr(13);
}

std::string PatternBytes(size_t count, uint32_t seed)
{
    std::string out(count, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < count; ++i)
    {
        if (i % 64 == 0)
            state = state * 1103515245u + 12345u;
        out[i] = char('a' + ((state >> 16) + i % 7) % 16);
    }
    return out;
}

std::string NoiseBytes(size_t count, uint32_t seed)
{
    std::string out(count, '\0');
    uint64_t state = seed * 0x9E3779B97F4A7C15ull + 7;
    for (size_t i = 0; i < count; ++i)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        out[i] = char(state >> 24);
    }
    return out;
}

OpenedReader::OpenedReader(const std::string& path, uint64_t startOffset)
{
    void* memory =
        AllocateWithLabel(sizeof(ArchiveStorageReader), alignof(ArchiveStorageReader), kMemFile, 0, __FILE__, __LINE__);
    m_Reader = new (memory) ArchiveStorageReader();
    // On success the file stays open for the tests' reads; the destructor ends that open.
    m_Result = m_Reader->Open(path.c_str(), startOffset);
}

OpenedReader::~OpenedReader()
{
    m_Reader->CloseArchiveFile();
    m_Reader->DropReference(kMemFile);
}

std::string OpenedReader::Read(uint64_t offset, uint32_t size, bool* ok) const
{
    std::string out(size, '\0');
    uint32_t got = 0;
    const bool result = m_Reader->ReadAt(offset, size, out.data(), got);
    if (ok != nullptr)
        *ok = result;
    out.resize(result ? got : 0);
    return out;
}
OneProcessor::OneProcessor()
{
    CPU_ZERO(&m_Saved);
    sched_getaffinity(0, sizeof(m_Saved), &m_Saved);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    {
        if (CPU_ISSET(cpu, &m_Saved))
        {
            CPU_SET(cpu, &one);
            break;
        }
    }
    sched_setaffinity(0, sizeof(one), &one);
}

OneProcessor::~OneProcessor()
{
    sched_setaffinity(0, sizeof(m_Saved), &m_Saved);
}

bool HasTwoProcessors()
{
    cpu_set_t processors;
    CPU_ZERO(&processors);
    return sched_getaffinity(0, sizeof(processors), &processors) == 0 && CPU_COUNT(&processors) >= 2;
}
} // namespace archivetest
