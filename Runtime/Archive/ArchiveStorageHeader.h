#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Containers/LabelledStlAllocator.h"

class FileAccessor;

// The archive container: a header, a blocks-info section (block list and directory) and the block
// data. Every integer is big-endian and unaligned; strings end with a zero byte and carry no length.

constexpr const char* kArchiveSignature = "TessalyFS";
constexpr const char* kArchiveWebSignature = "TessalyWeb";
constexpr const char* kArchiveRawSignature = "TessalyRaw";
constexpr const char* kArchiveV5Signature = "TessalyArchive";

constexpr uint32_t kArchiveFormatVersion = 6;

enum ArchiveFlags : uint32_t
{
    kCompressionTypeMask = 0x3f,
    kDirectoryWithBlocksInfo = 0x40,
    kBlocksInfoAtEnd = 0x80,
    kOldWebHeader = 0x100,
};

enum StorageBlockFlags : uint16_t
{
    kBlockCompressionMask = 0x3f,
    kBlockStreamed = 0x40,
};

enum StorageNodeFlags : uint32_t
{
    kNodeDirectory = 1,
    kNodeSerializedFile = 4,
};

struct ArchiveStorageHeader
{
    EngineString signature = kArchiveSignature;
    uint32_t formatVersion = kArchiveFormatVersion;
    // The generation and full version text of the build, stamped into the archives it writes.
    EngineString engineVersion = GetBuildGenerationText();
    EngineString engineRevision = kBuildVersionText;
    uint64_t totalSize = 0;
    // For the legacy formats both sizes hold the archive offset of the data.
    uint32_t compressedBlocksInfoSize = 0;
    uint32_t uncompressedBlocksInfoSize = 0;
    uint32_t flags = 0;
};

struct StorageBlock
{
    uint32_t uncompressedSize = 0;
    uint32_t compressedSize = 0;
    uint16_t flags = 0;
};

struct StorageNode
{
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t flags = 0;
    EngineString path;
};

using StorageBlockList = std::vector<StorageBlock, LabelledStlAllocator<StorageBlock, kMemFile>>;
using StorageNodeList = std::vector<StorageNode, LabelledStlAllocator<StorageNode, kMemFile>>;

// Results of the reading routines: 0 done, 1 the stream ended (or a read failed) first, -1 the data is
// invalid or unsupported.
enum ArchiveReadResult : int
{
    kArchiveReadOk = 0,
    kArchiveReadShort = 1,
    kArchiveReadInvalid = -1,
};

bool ReadU32BE(FileAccessor& stream, uint32_t& value);
bool ReadU64BE(FileAccessor& stream, uint64_t& value);
// Bytes up to a zero byte; false when the stream ends first.
bool ReadString(FileAccessor& stream, EngineString& text);

// Reads the signature into header.signature. A "TessalyWeb" archive of format version 6 is a current
// archive under its old name: the signature becomes "TessalyFS" and the stream is left at the format
// version, ready for ReadHeaderFields. An unknown signature is invalid.
int ReadSignature(FileAccessor& stream, ArchiveStorageHeader& header);
// The current header from the format version on.
int ReadHeaderFields(FileAccessor& stream, ArchiveStorageHeader& header);
// The "TessalyWeb"/"TessalyRaw" header after the signature; `blocks` receives the archive's one block.
int ReadLegacyHeader(FileAccessor& stream, ArchiveStorageHeader& header, StorageBlockList& blocks);
bool IsKnownSignature(FileAccessor& stream);

bool IsCurrentFormat(const ArchiveStorageHeader& header);
// Offsets from the archive start. For the legacy formats all three are the data offset.
uint64_t HeaderSize(const ArchiveStorageHeader& header);
uint64_t BlocksInfoOffset(const ArchiveStorageHeader& header);
uint64_t DataOffset(const ArchiveStorageHeader& header);
// Bytes from the archive start that must be present before block data can be read; 0 while unknown.
uint64_t BytesBeforeData(const ArchiveStorageHeader& header);
// 16 + 4 + 10 per block + 4 + (21 + path length) per node.
uint64_t BlocksInfoSize(const StorageBlockList& blocks, const StorageNodeList& nodes);

// Serialisation for the writer, appended to `out`.
bool AppendHeaderBytes(const ArchiveStorageHeader& header, dynamic_array<uint8_t>& out);
bool AppendBlocksInfoBytes(const uint8_t (&hash)[16], const StorageBlockList& blocks, const StorageNodeList& nodes,
                           dynamic_array<uint8_t>& out);

// Parsing of a blocks-info section held in memory. Counts are checked against the bytes that are
// there before anything is sized. Returns 0, 1 (the section ends early) or -1.
int ParseBlocksInfo(const uint8_t* bytes, size_t size, bool withDirectory, uint8_t (&hash)[16],
                    StorageBlockList& blocks, StorageNodeList& nodes);
// The directory at the start of a legacy archive's stream: 0, 1 (more bytes are needed) or -1.
int ParseLegacyDirectory(const uint8_t* bytes, size_t size, StorageNodeList& nodes);
// False for node paths that could leave the archive's mount: absolute paths and ".." components
// (with either slash as separator, since entries turn backslashes into slashes).
bool IsSafeNodePath(const EngineString& path);
