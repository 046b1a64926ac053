#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Math/ValueTransfers.h"

// Transfer flags: the options of one transfer. Bits not named here are carried unchanged for callers.
// The swapped-data bit is kTransferOptionReadSwapped, shared with the core's value types.
enum TransferFlags : uint32_t
{
    // References are stored as file-local (m_FileID, m_PathID) pairs, converted by the persistent manager.
    kTransferFileLocalReferences = 0x1,
    // Type-tree generation gives index -1 to nodes whose meta flags hold kMetaIgnoredForIndex.
    kTransferSkipIgnoredIndex = 0x20,
    kTransferGeneratingTreeToCompare = 0x2000,
    // Objects are copied in memory; a component's owner reference is left alone by the remapping.
    kTransferCopyingInMemory = 0x4000,
    kTransferSerializedFileReadMode = 0x800000,
    kTransferReadingInMemoryCopy = 0x10000000,
};

// Meta flags: passed with every field, inherited by the fields inside it.
enum TransferMetaFlags : uint32_t
{
    kNoMetaFlags = 0,
    // Carried on references' identifiers and a string's character array.
    kMetaCompactForm = 0x1,
    kMetaByteIsBoolean = 0x100,
    kMetaIgnoredForIndex = 0x1000,
    // The stored data is padded to a multiple of 4 after this field.
    kMetaAlignAfter = 0x4000,
    // Some field below this one aligns, so its size is not a plain sum.
    kMetaChildAligns = 0x8000,
    kMetaOptional = 0x80000,
    kMetaHexInText = 0x1000000,
};

namespace kinetra
{
namespace memory
{
class ChainedAllocator;
}
} // namespace kinetra

// The header every backend object starts with.
class TransferCommon
{
public:
    explicit TransferCommon(uint32_t flags = 0, MemLabel label = kMemTempLabels) : m_Flags(flags), m_MemLabel(label) {}

    uint32_t GetFlags() const { return m_Flags; }
    uint32_t GetOptions() const { return m_Flags; }
    void SetFlags(uint32_t flags) { m_Flags = flags; }
    bool IsSwapped() const { return (m_Flags & kTransferOptionReadSwapped) != 0; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }
    // The label of the object being read: every array and string the read allocates uses it.
    MemLabel GetMemLabel() const { return m_MemLabel; }
    void SetMemLabel(MemLabel label) { m_MemLabel = label; }
    // Where a Kinetra blob that is read builds its records; its owner sets it before the blob's field.
    kinetra::memory::ChainedAllocator* GetBlobAllocator() const { return m_BlobAllocator; }
    void SetBlobAllocator(kinetra::memory::ChainedAllocator* allocator) { m_BlobAllocator = allocator; }

protected:
    uint32_t m_Flags;
    void* m_UserData = nullptr;
    MemLabel m_MemLabel;
    kinetra::memory::ChainedAllocator* m_BlobAllocator = nullptr;
};
