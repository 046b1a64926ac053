#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"

// A small string that carries its own memory label and may refer to characters it does not own
// (formatted sizes, tag names, analytics texts). Up to 15 characters live inline; a longer string owns
// a heap buffer of capacity + 1 bytes. A reference shows exactly size() characters, is not
// zero-terminated, and is never written to or freed: any change copies it into storage of its own.
// Operations that allocate return false when the memory manager refused (it has reported it), and
// leave the string as it was. Not synchronised.
class LabelledString
{
public:
    static constexpr size_t kInlineCapacity = 15;

    LabelledString(const char* text, MemLabel label);
    LabelledString(const LabelledString& other);
    LabelledString& operator=(const LabelledString& other);
    ~LabelledString();

    bool assign(const char* text, size_t length);
    // Refers to characters owned by someone else, which must outlive the reference.
    void assign_external(const char* text, size_t length);
    bool reserve(size_t length);
    // Moves the characters into storage for `length` characters, never fewer than size().
    bool grow(size_t length);
    bool resize(size_t size, bool growth);
    bool replace(size_t position, size_t count, const char* source, size_t length);
    bool append(const char* text, size_t length) { return replace(m_Size, 0, text, length); }

    const char* data() const { return Begin(); }
    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    // 15 inline, the buffer's capacity when owned, the size for a reference.
    size_t capacity() const;
    bool is_reference() const { return m_Data != nullptr && m_Capacity == 0; }
    MemLabel label() const { return m_Label; }

private:
    bool OwnsHeap() const { return m_Data != nullptr && m_Capacity != 0; }
    char* Begin() { return m_Data != nullptr ? m_Data : m_Inline; }
    const char* Begin() const { return m_Data != nullptr ? m_Data : m_Inline; }
    void FreeHeap();
    bool Contains(const char* text, size_t end) const;

    char* m_Data = nullptr;
    union
    {
        char m_Inline[kInlineCapacity + 1];
        uint64_t m_Capacity;
    };
    uint64_t m_Size = 0;
    MemLabel m_Label;
};
