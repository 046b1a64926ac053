#pragma once
#include "Runtime/Core/Allocator/MemoryLabels.h"

// A name stored once: either a pointer into the common-strings block, free of cost, or a heap copy
// shared by reference count among all holders. The counts change atomically, so copies may be taken
// and dropped on several threads; one SharedConstString object is not synchronised.
class SharedConstString
{
public:
    SharedConstString() = default;
    SharedConstString(const SharedConstString& other);
    SharedConstString& operator=(const SharedConstString& other);
    ~SharedConstString() { Release(); }

    // A common string points into the block; any other text is copied under the label. Null text
    // assigns the empty string.
    void Assign(const char* text, MemLabel label);
    // Points to the block's empty string.
    void Reset();
    // Drops this holder's share; the pointer becomes null.
    void Release();

    // Null only before the first assignment and after Release.
    const char* c_str() const { return m_String; }

private:
    const char* m_String = nullptr;
};
