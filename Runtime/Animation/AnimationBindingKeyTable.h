#pragma once
#include <cstddef>
#include <cstdint>

#include <sparsehash/dense_hash_map>

#include "Runtime/Animation/AnimationBindingKey.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/HashMapAllocator.h"

class AnimationClip;

// The distinct curve targets of an animation's clips, numbered in the order they are first met. It
// lives for one rebind, in temporary memory, and refers to the texts of the clips it registered.
// Main thread.
class AnimationBindingKeyTable
{
public:
    AnimationBindingKeyTable();

    // The key's slot; a key not met before takes the next one.
    int32_t Register(const AnimationBindingKey& key);
    // Every curve of the clip in the order states bind them: rotation, Euler, position and scale
    // curves on the transform, then the float curves.
    void RegisterClipCurves(const AnimationClip& clip);

    // The key's slot, −1 when the key was never registered or lost its slot.
    int32_t FindSlot(const AnimationBindingKey& key) const;

    size_t GetKeyCount() const { return m_Keys.size(); }
    const AnimationBindingKey& GetKey(size_t index) const { return m_Keys[index]; }

    // Renumbers the keys whose slot bound, keeping their order; the others lose their slot.
    void DropUnboundSlots(const dynamic_array<bool>& bound);

private:
    struct KeyHash
    {
        size_t operator()(const AnimationBindingKey& key) const { return size_t(uint32_t(key.hash)); }
    };
    // Key to its index in m_Keys.
    using Index =
        google::dense_hash_map<AnimationBindingKey, int32_t, KeyHash, std::equal_to<AnimationBindingKey>,
                               HashMapAllocator<std::pair<const AnimationBindingKey, int32_t>, kMemTempAlloc>>;

    Index m_Index;
    dynamic_array<AnimationBindingKey> m_Keys{kMemTempAlloc};
};
