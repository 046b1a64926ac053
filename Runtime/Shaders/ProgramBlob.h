#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Shaders/Serialized/SerializedProgram.h"

// The decompressed program blob of a shader: an entry count, an {offset, length} pair per entry, then the
// entries, each the compiled code of one sub-program with its keywords, bindings and parameters. All
// words 32-bit little-endian; strings are a byte length, the bytes and padding to 4.
class ProgramBlob
{
public:
    static constexpr uint32_t kEntryMagic = 0x0C044BEA;

    // The stored entry count; 0 for a blob too short to hold one.
    static uint32_t EntryCount(const dynamic_array<uint8_t>& blob);
    // The bytes of entry index; false when the index table or the blob does not hold them.
    static bool GetEntry(const dynamic_array<uint8_t>& blob, uint32_t index, const uint8_t*& entry, size_t& size);

    // The entry's program type; 0 for an entry shorter than 8 bytes or with another magic.
    static int32_t ReadEntryType(const uint8_t* entry, size_t size);
    // A fresh sub-program record of any tier and no blob index, or null when any item runs past the entry,
    // a count cannot fit the bytes left, or the magic differs. Keyword names are registered as they are read.
    static std::unique_ptr<SerializedSubProgram> ParseEntry(const uint8_t* entry, size_t size);
};
