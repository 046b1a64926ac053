#pragma once
#include <cstdint>

// The first byte of a GI blob fuzz input: which of the eight readers reads the rest.
namespace giblobfuzz
{
enum BlobTag : uint8_t
{
    kInputWorkspace,
    kVisibility,
    kMaterialData,
    kRadSystemCore,
    kRGBXTexture,
    kTexelIdMap,
    kRadProbeSetCore,
    kProbeSetPositions,
    kBlobTagCount
};

// The blob file's relative name under the GI folder for a hash of zeros.
inline const char* BlobFileName(BlobTag tag)
{
    static const char* const kNames[kBlobTagCount] = {
        "00/00000000000000000000000000000000.iws.neo", "00/00000000000000000000000000000000.vis",
        "00/00000000000000000000000000000000.caw",     "00/00000000000000000000000000000000.rsc.neo",
        "00/00000000000000000000000000000000.rgb",     "00/00000000000000000000000000000000.ecm",
        "00/00000000000000000000000000000000.rpc.neo", "00/00000000000000000000000000000000.pos",
    };
    return kNames[tag];
}
} // namespace giblobfuzz
