#pragma once
#include <cstdint>
#include <map>

#include "Runtime/Archive/ArchiveStorageHeader.h"
#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Files/FileAccessor.h"

class ICompressor;

// Writes a new archive in the current format: header, block data, then the blocks-info section with
// the directory (BlocksInfoAtEnd | DirectoryWithBlocksInfo). The caller opens blocks, pushes the
// uncompressed stream through them in pieces, declares the nodes and finishes. Every failure is
// reported and answered false; the file is then incomplete and the caller discards it. One thread.
class ArchiveStorageWriter
{
public:
    ArchiveStorageWriter();
    ~ArchiveStorageWriter();
    ArchiveStorageWriter(const ArchiveStorageWriter&) = delete;
    ArchiveStorageWriter& operator=(const ArchiveStorageWriter&) = delete;

    bool Open(const char* path);
    // A streamed block is one compression stream (kCompressionNone: plain data); a non-streamed block cuts the
    // stream into chunks of blockSize bytes, each compressed on its own and stored plain when that
    // does not make it strictly smaller.
    bool BeginBlock(bool streamed, CompressionType type, int level, uint64_t blockSize);
    bool AddData(const void* bytes, uint64_t count);
    // Declares a node over [offset, offset + size) of the whole stream; paths are unique and ranges
    // may not overlap.
    bool AddNode(const char* path, uint32_t flags, uint64_t offset, uint64_t size);
    // checksum: this writer computes none and answers 0.
    bool Finish(uint32_t& checksum);

    const ArchiveStorageHeader& GetHeader() const { return m_Header; }
    const StorageBlockList& GetBlocks() const { return m_Blocks; }
    const StorageNodeList& GetNodes() const { return m_Nodes; }

private:
    bool EndBlock();
    bool WriteChunk();
    bool StreamOut(bool final);
    bool WriteAll(const void* bytes, uint64_t count);
    void DestroyCompressor();

    EngineString m_Path;
    FileAccessor m_Accessor;
    std::map<EngineString, uint32_t> m_NodeIndex;
    ArchiveStorageHeader m_Header;
    uint8_t m_Hash[16];
    StorageBlockList m_Blocks;
    StorageNodeList m_Nodes;
    uint64_t m_UncompressedTotal;
    uint64_t m_WrittenTotal;
    uint32_t m_Checksum;
    int m_Level;
    uint64_t m_BlockSize;
    ICompressor* m_Compressor;
    void* m_StreamState;
    // Gathers one chunk of a non-streamed block.
    dynamic_array<uint8_t> m_Input;
    dynamic_array<uint8_t> m_Output;
    // The caller's bytes while they are written without a copy: a whole chunk, or a streamed piece.
    const uint8_t* m_PointedInput;
    uint64_t m_PointedSize;
    StorageBlock m_Current;
    bool m_BlockOpen;
};
