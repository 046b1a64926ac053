#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/ThreadSharedObject.h"

class GfxDeviceClient;

// A captured run of client commands, in the command stream's format and ending with the list's end
// command, that the render thread can replay any number of times. Each recorded replay holds one
// reference until the worker has executed the list's end.
class ThreadedDisplayList : public ThreadSharedObject
{
public:
    // Placed in GfxDevice memory with one reference, the caller's.
    // Nesting: 1 for a list that calls no list, else one more than the deepest list it calls.
    // The list keeps one reference on each list it calls (children) for as long as it lives.
    static ThreadedDisplayList* Create(const void* bytes, uint32_t size, int32_t nesting,
                                       std::vector<ThreadedDisplayList*> children);
    void Release() { DropReference(kMemGfxDevice); }

    // Records a call of the list into the client's current stream (the ring, or a capture, which then
    // nests the list). The call holds a reference of its own.
    void Replay(GfxDeviceClient& client);

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    int32_t Nesting() const { return m_Nesting; }

private:
    ThreadedDisplayList(const void* bytes, uint32_t size, int32_t nesting, std::vector<ThreadedDisplayList*> children);
    ~ThreadedDisplayList() override;

    std::vector<uint8_t> m_Bytes;
    int32_t m_Nesting;
    std::vector<ThreadedDisplayList*> m_Children;
};
