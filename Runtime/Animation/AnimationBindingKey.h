#pragma once
#include <cstdint>
#include <string_view>

#include "Runtime/Core/Containers/EngineString.h"

// One distinct target of a legacy clip's curves: the transform path below the animated root, the
// class and attribute of what is driven there, and the script for script fields. The texts point
// into the clip that registered the key. slot is the key's bound-curve number, −1 without one.
struct AnimationBindingKey
{
    std::string_view path;
    int32_t classID = 0;
    std::string_view attribute;
    int32_t script = 0;
    int32_t hash = 0;
    int32_t slot = -1;

    // The slot takes no part: it is what the key is looked up for.
    bool operator==(const AnimationBindingKey& other) const
    {
        return hash == other.hash && classID == other.classID && path == other.path && attribute == other.attribute &&
               script == other.script;
    }
};

// The class the four transform curve families are keyed by.
inline constexpr int32_t kTransformCurveClassID = 4;

// Keys refer to the clip's own texts.
inline std::string_view BindingText(const EngineString& text)
{
    return std::string_view(text.data(), text.size());
}

// Hashes 0 and 1 are never produced: the key table keeps them for its empty and erased buckets.
inline constexpr int32_t kEmptyBindingKeyHash = 0;
inline constexpr int32_t kErasedBindingKeyHash = 1;

// The ELF hashes of path and attribute with the transform class mixed in, whatever the key's class.
int32_t ComputeBindingKeyHash(std::string_view path, std::string_view attribute);

AnimationBindingKey MakeAnimationBindingKey(std::string_view path, int32_t classID, std::string_view attribute,
                                            int32_t script = 0);
