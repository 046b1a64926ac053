#pragma once
#include <cstdint>

class Shader;
class ShaderPass;
class SharedMaterialData;

// What consecutive entries of the forward loop must share to be drawn as one batch.
struct ForwardDrawKey
{
    enum WordBits : uint32_t
    {
        kSubShaderMask = 0x7FFF,
        kMirrored = 1u << 15,
        kLODFading = 1u << 16,
        kLODFadeNegative = 1u << 17,
        kInShadowRange = 1u << 18,
    };

    const SharedMaterialData* material = nullptr;
    const Shader* shader = nullptr;
    const ShaderPass* pass = nullptr;
    uint32_t word = 0;
    // The baked lightmap index in the low half, the realtime one in the high half.
    uint32_t lightmapPair = 0;
};

// Whether two keys differ in any member; the first difference decides.
inline bool RecordKeyDiffers(const ForwardDrawKey& a, const ForwardDrawKey& b)
{
    return a.material != b.material || a.shader != b.shader || a.pass != b.pass || a.word != b.word ||
           a.lightmapPair != b.lightmapPair;
}
