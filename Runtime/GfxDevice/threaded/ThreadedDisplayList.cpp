#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"

#include <new>
#include <utility>

#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

ThreadedDisplayList* ThreadedDisplayList::Create(const void* bytes, uint32_t size, int32_t nesting,
                                                 std::vector<ThreadedDisplayList*> children)
{
    void* memory = AllocateWithLabelOrExit(sizeof(ThreadedDisplayList), alignof(ThreadedDisplayList), kMemGfxDevice,
                                           __FILE__, __LINE__);
    return new (memory) ThreadedDisplayList(bytes, size, nesting, std::move(children));
}

ThreadedDisplayList::ThreadedDisplayList(const void* bytes, uint32_t size, int32_t nesting,
                                         std::vector<ThreadedDisplayList*> children)
    : m_Bytes(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size), m_Nesting(nesting),
      m_Children(std::move(children))
{
}

ThreadedDisplayList::~ThreadedDisplayList()
{
    for (ThreadedDisplayList* child : m_Children)
        child->Release();
}

void ThreadedDisplayList::Replay(GfxDeviceClient& client)
{
    client.RecordDisplayListCall(this);
}
