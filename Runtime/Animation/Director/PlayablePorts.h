#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Jobs/AtomicTaggedPointer.h"

class Playable;

struct PlayablePort
{
    float m_Weight = 0;
    Playable* m_Node = nullptr; // null for an empty port
};

// The pool hands these out in five size classes of 4 << class ports per array, so that graphs built
// and torn down every frame allocate nothing once the pool is warm.
struct PlayablePorts : AtomicNode
{
    static constexpr uint32_t kSizeClassCount = 5;
    static constexpr uint32_t kLargestSizeClass = kSizeClassCount - 1;
    static uint32_t CapacityOf(uint32_t sizeClass) { return 4u << sizeClass; }

    explicit PlayablePorts(uint32_t sizeClass);

    dynamic_array<PlayablePort> m_Inputs{kMemDynamicArray};
    dynamic_array<PlayablePort> m_Outputs{kMemDynamicArray};
    uint32_t m_SizeClass = 0;
};
