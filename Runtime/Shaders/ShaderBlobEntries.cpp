#include "Runtime/Shaders/ShaderBlobEntries.h"

#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Archive/CompressorFactory.h"
#include "Runtime/Archive/IDecompressor.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace shaderblobentriesdetail
{
// By renderer id 0 to 21.
constexpr uint32_t kPlatformForRenderer[] = {19, 1,  4,  19, 19, 19, 19, 19, 5,  19, 19,
                                             9,  10, 11, 12, 13, 14, 15, 4,  16, 17, 18};
constexpr uint32_t kUnknownRendererPlatform = 19;
// An LZ4 block yields at most 255 bytes per byte it holds: a longer declared length cannot be right.
constexpr uint64_t kMaxLz4Expansion = 255;
} // namespace shaderblobentriesdetail

uint32_t ShaderCompilerPlatformForRenderer(int32_t renderer)
{
    using namespace shaderblobentriesdetail;
    constexpr int32_t count = int32_t(sizeof(kPlatformForRenderer) / sizeof(kPlatformForRenderer[0]));
    return renderer >= 0 && renderer < count ? kPlatformForRenderer[renderer] : kUnknownRendererPlatform;
}

uint32_t SelectShaderBlobEntry(const dynamic_array<uint32_t>& platforms, int32_t renderer)
{
    if (renderer == kGfxRendererNone)
        return 0;
    const uint32_t platform = ShaderCompilerPlatformForRenderer(renderer);
    for (size_t i = 0; i < platforms.size(); i++)
        if (platforms[i] == platform)
            return uint32_t(i);
    ErrorString(
        FormatToString("Desired shader compiler platform %u is not available in shader blob", platform).c_str());
    return 0;
}

uint32_t SelectShaderBlobEntry(const dynamic_array<uint32_t>& platforms)
{
    // Without a device nothing will run the code: take the first entry as the null device does.
    const GfxDevice* device = ExecutingGfxDeviceInstance();
    return SelectShaderBlobEntry(platforms, device != nullptr ? device->GetRenderer() : kGfxRendererNone);
}

void DecompressShaderBlobEntry(const IDecompressor& decompressor, const dynamic_array<uint8_t>& blob,
                               dynamic_array<uint8_t>& destination, uint32_t decompressedLength,
                               uint32_t compressedLength, uint32_t offset)
{
    using namespace shaderblobentriesdetail;
    if (compressedLength == 0 || decompressedLength == 0 || offset >= blob.size() ||
        uint64_t(offset) + compressedLength > blob.size() ||
        uint64_t(decompressedLength) > uint64_t(compressedLength) * kMaxLz4Expansion)
        return;
    if (!destination.resize(decompressedLength, true))
        return;
    uint64_t sourceSize = compressedLength;
    uint64_t producedSize = decompressedLength;
    const bool decoded = decompressor.Decompress(blob.data() + offset, sourceSize, destination.data(), producedSize);
    // Bytes the block did not fill would pass for program code.
    if (!decoded || producedSize != decompressedLength)
        destination.clear();
}

void ShaderBlobEntries::DecompressInto(dynamic_array<uint8_t>& programBlob) const
{
    if (platforms.empty())
        return;
    IDecompressor* decompressor = CreateDecompressor(kCompressionLz4Alternate, kMemTempAlloc);
    if (decompressor == nullptr)
        return;
    const uint32_t index = SelectShaderBlobEntry(platforms);
    if (index < offsets.size() && index < compressedLengths.size() && index < decompressedLengths.size() &&
        index < platforms.size())
        DecompressShaderBlobEntry(*decompressor, compressedBlob, programBlob, decompressedLengths[index],
                                  compressedLengths[index], offsets[index]);
    decompressor->~IDecompressor();
    FreeWithLabel(decompressor, kMemTempAlloc);
}
