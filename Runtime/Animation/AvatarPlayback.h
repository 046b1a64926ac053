#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Animation/Kinetra/KinetraAllocator.h"

namespace kinetra
{
struct AvatarPersistentState;
struct ControllerMemory;
} // namespace kinetra

// The animator's recorder: frames of the avatar's and the controller's state, each copy from the
// record's allocator. Nothing starts recording or playback, so it stays empty; it frees what it holds.
struct AvatarPlayback
{
    struct Frame
    {
        kinetra::AvatarPersistentState* m_AvatarState = nullptr;
        kinetra::ControllerMemory* m_ControllerState = nullptr;
        float m_Time = 0;
    };

    explicit AvatarPlayback(MemLabel label) : m_Allocator(label) {}
    ~AvatarPlayback();
    AvatarPlayback(const AvatarPlayback&) = delete;
    AvatarPlayback& operator=(const AvatarPlayback&) = delete;

    std::vector<Frame> m_Frames;
    int32_t m_FrameCapacity = -1;
    int32_t m_FirstFrame = -1;
    int32_t m_LastFrame = -1;
    int32_t m_Cursor = -1;
    kinetra::memory::KinetraAllocator m_Allocator;
};
