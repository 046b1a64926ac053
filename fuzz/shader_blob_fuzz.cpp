// Reads shader program code from outside the way a shader asset's read and its sub-programs' loading do.
// Input: 1 byte of options, then the data. Bit 0 clear: the data are a decompressed program blob; every
// entry the index table holds is parsed and, when it parses, loaded into a sub-program without a device.
// Bit 0 set: the data are the five stored code fields (bit 1: in the other byte order), and entry 0 is
// decompressed as the null device picks it. Promises: entries lie inside the blob, attribute slots stay
// in their table and name generic attributes, and a decompressed blob has exactly its declared length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/ProgramBlob.h"
#include "Runtime/Shaders/ShaderBlobEntries.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "fuzz/FuzzLog.h"

namespace shaderblobfuzz
{
// Enough entries to reach every path; a table may claim billions.
constexpr uint32_t kMaxEntries = 64;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void ReadProgramBlob(const dynamic_array<uint8_t>& blob)
{
    const uint32_t count = ProgramBlob::EntryCount(blob);
    for (uint32_t i = 0; i < count && i < kMaxEntries; i++)
    {
        const uint8_t* entry = nullptr;
        size_t size = 0;
        if (!ProgramBlob::GetEntry(blob, i, entry, size))
            continue;
        Check(entry >= blob.data() && size <= blob.size() && size_t(entry - blob.data()) <= blob.size() - size);
        ProgramBlob::ReadEntryType(entry, size);
        const std::unique_ptr<SerializedSubProgram> record = ProgramBlob::ParseEntry(entry, size);
        if (record == nullptr)
            continue;
        Glintwork::SubProgram::PropertyIds ids(kMemTempAlloc);
        const std::unique_ptr<Glintwork::SubProgram> sub = Glintwork::SubProgram::Load(*record, &ids, nullptr);
        if (sub == nullptr)
            continue;
        for (int slot = 0; slot < Glintwork::SubProgram::kAttributeSlotCount; slot++)
        {
            const int32_t value = sub->GetAttributeSlots()[slot];
            Check(value >= -1 &&
                  value <= Glintwork::SubProgram::kLastAttributeTarget - Glintwork::SubProgram::kFirstAttributeTarget);
        }
    }
}

template <class Transfer> void ReadCodeFields(dynamic_array<uint8_t>& data, uint32_t flags)
{
    ShaderBlobEntries entries;
    MemoryCacheReader reader(data);
    Transfer transfer(flags, kMemTempAlloc);
    transfer.GetCachedReader().InitRead(reader, 0, data.size());
    entries.Transfer(transfer);
    dynamic_array<uint8_t> programBlob(kMemTempAlloc);
    entries.DecompressInto(programBlob);
    Check(programBlob.empty() ||
          (!entries.decompressedLengths.empty() && programBlob.size() == entries.decompressedLengths[0]));
}
} // namespace shaderblobfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    fuzzlog::DropEngineLog();
    ShaderKeywordRegistry::Create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace shaderblobfuzz;
    if (size < 1)
        return 0;
    const uint8_t options = data[0];
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(data + 1, data + size);
    if ((options & 1) == 0)
        ReadProgramBlob(bytes);
    else if ((options & 2) == 0)
        ReadCodeFields<ReadTransfer>(bytes, 0);
    else
        ReadCodeFields<ReadSwappedTransfer>(bytes, kTransferOptionReadSwapped);
    return 0;
}
