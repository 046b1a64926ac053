#pragma once
#include <cstdint>
#include <sched.h>
#include <string>
#include <vector>

#include "Runtime/Archive/ArchiveStorageReader.h"

// Hand-made archives, byte by byte and big-endian, so that reader and writer cannot share a bug.
namespace archivetest
{
class Bytes
{
public:
    Bytes& U8(uint8_t value);
    Bytes& U16(uint16_t value);
    Bytes& U32(uint32_t value);
    Bytes& U64(uint64_t value);
    // With its zero terminator.
    Bytes& Str(const std::string& text);
    Bytes& Raw(const std::string& bytes);
    const std::string& Data() const { return m_Data; }
    size_t Size() const { return m_Data.size(); }

private:
    std::string m_Data;
};

struct Block
{
    uint32_t uncompressedSize;
    uint32_t compressedSize;
    uint16_t flags;
};

struct Node
{
    uint64_t offset;
    uint64_t size;
    uint32_t flags;
    std::string path;
};

std::string BlocksInfo(const std::vector<Block>& blocks, const std::vector<Node>* nodes);

struct CurrentArchive
{
    uint32_t formatVersion = 6;
    uint32_t flags = 0x40;
    std::string blocksInfo;
    // The section as stored; defaults to blocksInfo.
    std::string storedBlocksInfo;
    std::string data;
    // Overrides the sizes computed from the section when set.
    int64_t uncompressedBlocksInfoSize = -1;
    int64_t totalSize = -1;

    std::string Build() const;
};

// A legacy "TessalyRaw" or "TessalyWeb" header (format version 3) with one level.
std::string LegacyArchive(const std::string& signature, uint32_t compressedEnd, uint32_t uncompressedEnd,
                          const std::string& data);
// The directory at the start of a legacy stream.
std::string LegacyDirectory(const std::vector<Node>& nodes);

std::string Lz4Compress(const std::string& plain);
// The engine's LZMA block: 5 property bytes, then the raw stream.
std::string LzmaCompress(const std::string& plain);
// As LzmaCompress with the 8-byte little-endian length after the properties (the legacy web stream).
std::string LzmaCompressWithLength(const std::string& plain);
// Bytes that compress well but not trivially.
std::string PatternBytes(size_t count, uint32_t seed);
// Bytes that do not compress.
std::string NoiseBytes(size_t count, uint32_t seed);

// One reference on an opened reader, with its open of the file ended.
class OpenedReader
{
public:
    OpenedReader(const std::string& path, uint64_t startOffset = 0);
    ~OpenedReader();
    OpenedReader(const OpenedReader&) = delete;
    OpenedReader& operator=(const OpenedReader&) = delete;

    int result() const { return m_Result; }
    ArchiveStorageReader* operator->() const { return m_Reader; }
    ArchiveStorageReader* get() const { return m_Reader; }
    // The stream bytes at [offset, offset + size); empty when the read fails.
    std::string Read(uint64_t offset, uint32_t size, bool* ok = nullptr) const;

private:
    ArchiveStorageReader* m_Reader;
    int m_Result;
};
// Keeps the calling thread on one of the processors it may use, for the scope's life.
class OneProcessor
{
public:
    OneProcessor();
    ~OneProcessor();
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

private:
    cpu_set_t m_Saved;
};

// Whether the calling thread may run on more than one processor.
bool HasTwoProcessors();
} // namespace archivetest
