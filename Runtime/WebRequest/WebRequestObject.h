#pragma once
#include <new>
#include <utility>

#include "Runtime/Core/Allocator/MemoryManager.h"

// Handlers and records shared between a request, the transport and the connection's threads live
// under the web request label; whoever drops the last reference destroys and frees them there.
template <class T, class... Arguments> T* NewWebRequestObject(Arguments&&... arguments)
{
    void* memory = AllocateWithLabel(sizeof(T), 16, kMemWebRequest, 0, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) T(std::forward<Arguments>(arguments)...) : nullptr;
}
