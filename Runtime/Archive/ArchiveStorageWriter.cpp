#include "Runtime/Archive/ArchiveStorageWriter.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Archive/CompressorFactory.h"
#include "Runtime/Archive/ICompressor.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace
{
constexpr int kDefaultLevel = 5;
constexpr uint64_t kStreamOutputSize = 131072;
constexpr uint64_t kMaxBlockSize = 0xFFFFFFFFu;
} // namespace

ArchiveStorageWriter::ArchiveStorageWriter()
    : m_Hash{}, m_UncompressedTotal(0), m_WrittenTotal(0), m_Checksum(0), m_Level(kDefaultLevel), m_BlockSize(0),
      m_Compressor(nullptr), m_StreamState(nullptr), m_Input(kMemDynamicArray), m_Output(kMemDynamicArray),
      m_PointedInput(nullptr), m_PointedSize(0), m_BlockOpen(false)
{
}

ArchiveStorageWriter::~ArchiveStorageWriter()
{
    DestroyCompressor();
}

void ArchiveStorageWriter::DestroyCompressor()
{
    if (m_Compressor == nullptr)
        return;
    if (m_StreamState != nullptr)
        m_Compressor->EndStream(m_StreamState);
    m_StreamState = nullptr;
    m_Compressor->~ICompressor();
    FreeWithLabel(m_Compressor, kMemFile);
    m_Compressor = nullptr;
}

bool ArchiveStorageWriter::Open(const char* path)
{
    m_Path = path;
    m_Nodes.clear();
    m_NodeIndex.clear();
    m_Blocks.clear();
    m_Header.flags |= kBlocksInfoAtEnd;
    m_UncompressedTotal = 0;
    m_WrittenTotal = 0;
    if (!m_Accessor.Open(path, kFileModeWrite))
    {
        ErrorString(FormatToString("Unable to open archive file for writing: '%s'", path).c_str());
        return false;
    }
    if (!m_Accessor.SetLength(HeaderSize(m_Header)) || !m_Accessor.Seek(0, kFileSeekEnd))
    {
        ErrorString(FormatToString("Unable to reserve header in the archive file: '%s'", path).c_str());
        return false;
    }
    return true;
}

bool ArchiveStorageWriter::BeginBlock(bool streamed, CompressionType type, int level, uint64_t blockSize)
{
    if (m_BlockOpen && !EndBlock())
        return false;
    // A chunk size of 0 would never fill, and chunk sizes are stored in 32 bits.
    if (!streamed && (blockSize == 0 || blockSize > kMaxBlockSize))
    {
        ErrorString(FormatToString("Invalid block size %llu for the archive '%s'", (unsigned long long)blockSize,
                                   m_Path.c_str())
                        .c_str());
        return false;
    }
    if (m_Compressor != nullptr)
    {
        const bool differs = m_Compressor->GetCompressionType() != type;
        bool restartFailed = false;
        if (!differs && streamed)
        {
            if (m_StreamState != nullptr)
                m_Compressor->EndStream(m_StreamState);
            m_StreamState = nullptr;
            restartFailed = !m_Compressor->BeginStream(m_StreamState, level);
        }
        if (differs)
            DestroyCompressor();
        else if (restartFailed && m_StreamState != nullptr)
        {
            m_Compressor->EndStream(m_StreamState);
            m_StreamState = nullptr;
        }
    }
    m_BlockSize = blockSize;
    m_Level = level;
    if (type != kCompressionNone && m_Compressor == nullptr)
    {
        m_Compressor = CreateCompressor(type, kMemFile);
        if (m_Compressor == nullptr)
            return false;
    }
    if (streamed && m_Compressor != nullptr && m_StreamState == nullptr &&
        !m_Compressor->BeginStream(m_StreamState, level))
        return false;
    m_Current = StorageBlock{0, 0, uint16_t((type & kBlockCompressionMask) | (streamed ? kBlockStreamed : 0))};
    m_BlockOpen = true;
    return true;
}

bool ArchiveStorageWriter::AddData(const void* bytes, uint64_t count)
{
    if (!m_BlockOpen)
    {
        ErrorString(
            FormatToString("BeginBlock must be called before adding any data to the archive '%s'!", m_Path.c_str())
                .c_str());
        return false;
    }
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    if ((m_Current.flags & kBlockStreamed) != 0)
    {
        if (!m_Input.empty())
        {
            ErrorString("Compression buffer must not be used for the streamed block!");
            return false;
        }
        m_PointedInput = source;
        m_PointedSize = count;
        const bool result = StreamOut(false);
        m_PointedInput = nullptr;
        m_PointedSize = 0;
        return result;
    }
    while (count > 0)
    {
        const uint64_t take = std::min<uint64_t>(count, m_BlockSize - m_Input.size());
        bool written = true;
        if (m_Input.empty() && take == m_BlockSize)
        {
            // A whole chunk in the caller's bytes is compressed from there, without a copy.
            m_PointedInput = source;
            m_PointedSize = take;
            written = WriteChunk();
            m_PointedInput = nullptr;
            m_PointedSize = 0;
        }
        else
        {
            const size_t at = m_Input.size();
            if (!m_Input.resize(at + take))
                return false;
            std::memcpy(m_Input.data() + at, source, take);
            if (m_Input.size() == m_BlockSize)
                written = WriteChunk();
        }
        if (!written)
            return false;
        source += take;
        count -= take;
    }
    return true;
}

bool ArchiveStorageWriter::WriteAll(const void* bytes, uint64_t count)
{
    uint64_t written = 0;
    return m_Accessor.Write(count, bytes, written) && written == count;
}

bool ArchiveStorageWriter::WriteChunk()
{
    const uint8_t* chunk = m_PointedInput != nullptr ? m_PointedInput : m_Input.data();
    const uint64_t length = m_PointedInput != nullptr ? m_PointedSize : m_Input.size();
    if (length == 0)
        return true;
    int type = m_Current.flags & kBlockCompressionMask;
    const uint8_t* chosen = chunk;
    uint64_t chosenLength = length;
    if (m_Compressor != nullptr)
    {
        uint64_t room = length;
        if (m_Output.resize(size_t(length)) && m_Compressor->Compress(chunk, length, m_Output.data(), room, m_Level) &&
            room > 0 && room < length)
        {
            chosen = m_Output.data();
            chosenLength = room;
        }
        else
            type = kCompressionNone;
    }
    if (!WriteAll(chosen, chosenLength))
    {
        ErrorString(FormatToString("Failed to write compressed chunk to the archive '%s'!", m_Path.c_str()).c_str());
        return false;
    }
    m_UncompressedTotal += length;
    m_WrittenTotal += chosenLength;
    m_Blocks.push_back(StorageBlock{uint32_t(length), uint32_t(chosenLength),
                                    uint16_t((m_Current.flags & ~kBlockCompressionMask) | type)});
    m_Current.uncompressedSize = 0;
    m_Current.compressedSize = 0;
    m_Input.clear();
    return true;
}

bool ArchiveStorageWriter::StreamOut(bool final)
{
    const uint8_t* source = m_PointedInput;
    uint64_t left = m_PointedSize;
    if (left == 0 && !final)
        return true;
    for (;;)
    {
        uint64_t consumed = 0;
        uint64_t produced = 0;
        const uint8_t* output = nullptr;
        if (m_Compressor != nullptr)
        {
            consumed = left;
            produced = kStreamOutputSize;
            if (!m_Output.resize(kStreamOutputSize) ||
                !m_Compressor->CompressStream(m_StreamState, left != 0 ? source : nullptr, consumed, m_Output.data(),
                                              produced, final && left == 0))
            {
                ErrorString(
                    FormatToString("Failed to compress stream when creating archive '%s'!", m_Path.c_str()).c_str());
                return false;
            }
            output = m_Output.data();
        }
        else
        {
            if (left == 0)
                break;
            // Plain data needs no stream state, so a stream too long for 32-bit block sizes simply
            // continues in a new block.
            if (m_Current.uncompressedSize == kMaxBlockSize)
            {
                m_Blocks.push_back(m_Current);
                m_Current.uncompressedSize = 0;
                m_Current.compressedSize = 0;
            }
            consumed = std::min<uint64_t>(left, kMaxBlockSize - m_Current.uncompressedSize);
            produced = consumed;
            output = source;
        }
        if (produced == 0 && consumed == 0)
            break;
        if (produced != 0 && !WriteAll(output, produced))
        {
            ErrorString(
                FormatToString("Failed to write compressed stream to the archive '%s'!", m_Path.c_str()).c_str());
            return false;
        }
        source += consumed;
        left -= consumed;
        m_UncompressedTotal += consumed;
        m_WrittenTotal += produced;
        m_Current.uncompressedSize += uint32_t(consumed);
        m_Current.compressedSize += uint32_t(produced);
        if (left == 0 && !final)
            break;
    }
    if (final && (m_Current.uncompressedSize != 0 || m_Current.compressedSize != 0))
    {
        m_Blocks.push_back(m_Current);
        m_Current.uncompressedSize = 0;
        m_Current.compressedSize = 0;
    }
    return true;
}

bool ArchiveStorageWriter::EndBlock()
{
    if (!m_BlockOpen)
    {
        ErrorString(
            FormatToString("BeginBlock must be called before adding any data to the archive '%s'!", m_Path.c_str())
                .c_str());
        return false;
    }
    if ((m_Current.flags & kBlockStreamed) != 0)
        return StreamOut(true);
    return WriteChunk();
}

bool ArchiveStorageWriter::AddNode(const char* path, uint32_t flags, uint64_t offset, uint64_t size)
{
    const EngineString nodePath(path);
    if (m_NodeIndex.find(nodePath) != m_NodeIndex.end())
    {
        ErrorString(FormatToString("Node '%s' already exists in the archive", path).c_str());
        return false;
    }
    for (const StorageNode& existing : m_Nodes)
    {
        if (existing.offset < offset + size && offset < existing.offset + existing.size)
        {
            ErrorString(
                FormatToString("Node '%s' overlaps with existing node '%s' in the archive", path, existing.path.c_str())
                    .c_str());
            return false;
        }
    }
    m_NodeIndex.emplace(nodePath, uint32_t(m_Nodes.size()));
    m_Nodes.push_back(StorageNode{offset, size, flags, nodePath});
    return true;
}

bool ArchiveStorageWriter::Finish(uint32_t& checksum)
{
    const char* path = m_Path.c_str();
    if (!EndBlock())
    {
        ErrorString(FormatToString("Unable to process final block of to archive file: '%s'", path).c_str());
        return false;
    }
    const uint64_t sectionSize = BlocksInfoSize(m_Blocks, m_Nodes);
    dynamic_array<uint8_t> section(kMemTempAlloc);
    if (sectionSize > kMaxBlockSize || !section.reserve(size_t(sectionSize)) ||
        !AppendBlocksInfoBytes(m_Hash, m_Blocks, m_Nodes, section) || !WriteAll(section.data(), section.size()))
    {
        ErrorString(FormatToString("Unable to write directory to archive file: '%s'", path).c_str());
        return false;
    }
    m_Header.flags = (m_Header.flags & kBlocksInfoAtEnd) | kDirectoryWithBlocksInfo;
    m_Header.compressedBlocksInfoSize = uint32_t(sectionSize);
    m_Header.uncompressedBlocksInfoSize = uint32_t(sectionSize);
    const uint64_t headerSize = HeaderSize(m_Header);
    m_Header.totalSize = headerSize + sectionSize + m_WrittenTotal;
    if (!m_Accessor.Seek(0, kFileSeekBegin))
    {
        ErrorString(FormatToString("Unable to seek archive file: '%s'", path).c_str());
        return false;
    }
    dynamic_array<uint8_t> header(kMemTempAlloc);
    if (!AppendHeaderBytes(m_Header, header) || !WriteAll(header.data(), header.size()))
    {
        ErrorString(FormatToString("Unable to write header to archive file: '%s'", path).c_str());
        return false;
    }
    const uint64_t size = m_Accessor.Size();
    const uint64_t expected = m_WrittenTotal + headerSize + sectionSize;
    if (size != expected)
    {
        ErrorString(FormatToString("Mismatching archive size: '%s'. Expected %llu, got %llu", path,
                                   (unsigned long long)expected, (unsigned long long)size)
                        .c_str());
        return false;
    }
    if (!m_Accessor.Close())
    {
        ErrorString(FormatToString("Failed to close archive file: '%s'", path).c_str());
        return false;
    }
    checksum = m_Checksum;
    return true;
}
