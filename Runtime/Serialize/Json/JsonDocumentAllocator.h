#pragma once
#include <cstddef>

#include <rapidjson/document.h>

#include "Runtime/Core/Allocator/MemoryManager.h"

// RapidJSON's allocator for the JSON backends' documents: stateless, every value, member table and
// copied string lives under the temporary label, which suits their single-thread, short-lived use.
class JsonDocumentAllocator
{
public:
    static const bool kNeedFree = true;

    void* Malloc(size_t size)
    {
        if (size == 0)
            return nullptr;
        return AllocateWithLabel(size, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
    }
    void* Realloc(void* original, size_t originalSize, size_t newSize)
    {
        (void)originalSize;
        if (newSize == 0)
        {
            Free(original);
            return nullptr;
        }
        if (original == nullptr)
            return Malloc(newSize);
        return ReallocateWithLabel(original, newSize, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
    }
    static void Free(void* pointer)
    {
        if (pointer != nullptr)
            FreeWithLabel(pointer, kMemTempAlloc);
    }
    bool operator==(const JsonDocumentAllocator&) const { return true; }
    bool operator!=(const JsonDocumentAllocator&) const { return false; }
};

using JsonValue = rapidjson::GenericValue<rapidjson::UTF8<>, JsonDocumentAllocator>;
using JsonDocument = rapidjson::GenericDocument<rapidjson::UTF8<>, JsonDocumentAllocator, JsonDocumentAllocator>;
