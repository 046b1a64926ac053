#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Transfer/TransferFunctions.h"

class IDecompressor;

// The compiled code of a shader asset's programs, one LZ4 block per shader compiler platform in one shared
// blob. Only the entry of the running device's platform is decompressed, into the shader's program blob.
struct ShaderBlobEntries
{
    dynamic_array<uint32_t> platforms{kMemTempAlloc};
    dynamic_array<uint32_t> offsets{kMemTempAlloc};
    dynamic_array<uint32_t> compressedLengths{kMemTempAlloc};
    dynamic_array<uint32_t> decompressedLengths{kMemTempAlloc};
    dynamic_array<uint8_t> compressedBlob{kMemTempAlloc};

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Replaces the program blob by the running platform's entry; leaves it as it is when there are no
    // entries or the chosen one does not describe bytes of the blob, and empties it when the bytes do not
    // decode to the declared length.
    void DecompressInto(dynamic_array<uint8_t>& programBlob) const;
};

// The shader compiler platform whose code a renderer runs.
uint32_t ShaderCompilerPlatformForRenderer(int32_t renderer);

// The entry for the executing device's renderer: the first of its platform; entry 0, with an error, when
// the platform has none, and without searching on the null device.
uint32_t SelectShaderBlobEntry(const dynamic_array<uint32_t>& platforms);
uint32_t SelectShaderBlobEntry(const dynamic_array<uint32_t>& platforms, int32_t renderer);

// Decodes one entry into the destination, whose capacity grows to exactly the decoded length. An entry
// with no bytes, or whose bytes or declared length the blob cannot hold, leaves the destination as it was;
// one that does not decode to exactly its declared length empties it.
void DecompressShaderBlobEntry(const IDecompressor& decompressor, const dynamic_array<uint8_t>& blob,
                               dynamic_array<uint8_t>& destination, uint32_t decompressedLength,
                               uint32_t compressedLength, uint32_t offset);

template <class TransferFunction> void ShaderBlobEntries::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(platforms, "platforms");
    transfer.Transfer(offsets, "offsets");
    transfer.Transfer(compressedLengths, "compressedLengths");
    transfer.Transfer(decompressedLengths, "decompressedLengths");
    transfer.Transfer(compressedBlob, "compressedBlob");
    // The stored blob is padded to 4; the type tree marks it on the blob's array node.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        transfer.GetCursor().LastChild().FirstChild().Node().m_MetaFlag |= kMetaAlignAfter;
    else
        transfer.Align();
}
