#include "Runtime/Animation/AnimationBindingKey.h"

namespace
{
// The transform's class, mixed into every key's hash.
constexpr uint32_t kTransformClassMix = 4;

uint32_t ElfHash(std::string_view text)
{
    uint32_t h = 0;
    for (char c : text)
    {
        // Bytes count as signed characters, so texts beyond ASCII keep the hashes clips were made with.
        h = (h << 4) + uint32_t(int32_t(static_cast<signed char>(c)));
        const uint32_t g = h & 0xF0000000u;
        h ^= g ^ (g >> 24);
    }
    return h;
}
} // namespace

int32_t ComputeBindingKeyHash(std::string_view path, std::string_view attribute)
{
    const int32_t hash = int32_t(ElfHash(path) ^ kTransformClassMix ^ ElfHash(attribute));
    return hash <= kErasedBindingKeyHash ? kErasedBindingKeyHash + 1 : hash;
}

AnimationBindingKey MakeAnimationBindingKey(std::string_view path, int32_t classID, std::string_view attribute,
                                            int32_t script)
{
    return AnimationBindingKey{path, classID, attribute, script, ComputeBindingKeyHash(path, attribute), -1};
}
