#pragma once
#include <cstdint>

#include "Runtime/Core/Threads/EngineMutex.h"

namespace FMOD
{
class System;
}
namespace pravix
{
class Object;
}

// The float array the script filters hand their scripts, kept pinned between blocks so a full block
// allocates nothing. Its lock serialises the filters' use of it with its remaking.
class ScriptAudioBuffers
{
public:
    ScriptAudioBuffers() = default;
    ~ScriptAudioBuffers();
    ScriptAudioBuffers(const ScriptAudioBuffers&) = delete;
    ScriptAudioBuffers& operator=(const ScriptAudioBuffers&) = delete;

    // A new array of a full DSP block at the larger of the output and the input channel counts.
    void MakeFilterBuffer(FMOD::System& system);

    EngineMutex& Lock() { return m_Lock; }
    // Under the lock: the array when it has that length, else a new one of that length that replaces it,
    // so that blocks of one size allocate once. Null without a scripting manager.
    pravix::Object* FilterBufferOfLength(int64_t length);

private:
    EngineMutex m_Lock;
    // A pinned handle; all bits set for none.
    uint64_t m_FilterBuffer = ~uint64_t(0);
};
