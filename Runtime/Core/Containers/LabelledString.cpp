#include "Runtime/Core/Containers/LabelledString.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace labelledstringdetail
{
constexpr int kAlignment = 16;
// Sources inside the string that are shorter than this are set aside on the stack.
constexpr size_t kStackCopyLimit = 2000;
} // namespace labelledstringdetail

LabelledString::LabelledString(const char* text, MemLabel label) : m_Label(label)
{
    m_Inline[0] = '\0';
    assign(text, std::strlen(text));
}

LabelledString::LabelledString(const LabelledString& other) : m_Label(other.m_Label)
{
    m_Inline[0] = '\0';
    *this = other;
}

LabelledString& LabelledString::operator=(const LabelledString& other)
{
    if (this == &other)
        return *this;
    if (other.is_reference())
    {
        FreeHeap();
        m_Data = other.m_Data;
        m_Capacity = 0;
        m_Size = other.m_Size;
        return *this;
    }
    assign(other.data(), other.m_Size);
    return *this;
}

LabelledString::~LabelledString()
{
    FreeHeap();
}

void LabelledString::FreeHeap()
{
    if (OwnsHeap())
        FreeWithLabel(m_Data, m_Label);
}

size_t LabelledString::capacity() const
{
    if (m_Data == nullptr)
        return kInlineCapacity;
    return m_Capacity != 0 ? m_Capacity : m_Size;
}

bool LabelledString::Contains(const char* text, size_t end) const
{
    const char* begin = Begin();
    return std::greater_equal<const char*>()(text, begin) && std::less<const char*>()(text, begin + end);
}

bool LabelledString::assign(const char* text, size_t length)
{
    if (Contains(text, m_Size))
    {
        char* begin = Begin();
        length = std::min(length, static_cast<size_t>(begin + m_Size - text));
        // A reference narrows to the part instead of rewriting characters it does not own.
        if (is_reference())
            m_Data = const_cast<char*>(text);
        else if (text != begin)
            std::memmove(begin, text, length);
        m_Size = length;
        if (!is_reference())
            Begin()[length] = '\0';
        return true;
    }

    if (!is_reference() && length <= capacity())
    {
        char* begin = Begin();
        std::memmove(begin, text, length);
        begin[length] = '\0';
        m_Size = length;
        return true;
    }

    if (length <= kInlineCapacity)
    {
        FreeHeap();
        m_Data = nullptr;
        std::memcpy(m_Inline, text, length);
        m_Inline[length] = '\0';
        m_Size = length;
        return true;
    }

    // The new buffer is filled before the old one goes, so a refusal loses nothing.
    char* buffer = static_cast<char*>(AllocateWithLabel(length + 1, labelledstringdetail::kAlignment, m_Label,
                                                        kAllocateOptionNone, __FILE__, __LINE__));
    if (buffer == nullptr)
        return false;
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    FreeHeap();
    m_Data = buffer;
    m_Capacity = length;
    m_Size = length;
    return true;
}

void LabelledString::assign_external(const char* text, size_t length)
{
    FreeHeap();
    m_Data = const_cast<char*>(text);
    m_Capacity = 0;
    m_Size = length;
}

bool LabelledString::reserve(size_t length)
{
    return length < capacity() || grow(length);
}

bool LabelledString::grow(size_t length)
{
    // Shrinking below the size would cut characters off without a terminator.
    length = std::max<size_t>(length, m_Size);

    if (m_Data == nullptr)
    {
        if (length <= kInlineCapacity)
            return true;
        char* buffer = static_cast<char*>(AllocateWithLabel(length + 1, labelledstringdetail::kAlignment, m_Label,
                                                            kAllocateOptionNone, __FILE__, __LINE__));
        if (buffer == nullptr)
            return false;
        std::memcpy(buffer, m_Inline, m_Size + 1);
        m_Data = buffer;
        m_Capacity = length;
        return true;
    }

    if (OwnsHeap())
    {
        if (length > kInlineCapacity)
        {
            char* buffer = static_cast<char*>(ReallocateWithLabel(m_Data, length + 1, labelledstringdetail::kAlignment,
                                                                  m_Label, kAllocateOptionNone, __FILE__, __LINE__));
            if (buffer == nullptr)
                return false;
            m_Data = buffer;
            m_Capacity = length;
            return true;
        }
        char* heap = m_Data;
        std::memcpy(m_Inline, heap, m_Size + 1);
        m_Data = nullptr;
        FreeWithLabel(heap, m_Label);
        return true;
    }

    // A reference: copy the characters into storage of our own; the external ones stay untouched.
    const char* external = m_Data;
    if (length <= kInlineCapacity)
    {
        std::memcpy(m_Inline, external, m_Size);
        m_Inline[m_Size] = '\0';
        m_Data = nullptr;
        return true;
    }
    char* buffer = static_cast<char*>(AllocateWithLabel(length + 1, labelledstringdetail::kAlignment, m_Label,
                                                        kAllocateOptionNone, __FILE__, __LINE__));
    if (buffer == nullptr)
        return false;
    std::memcpy(buffer, external, m_Size);
    buffer[m_Size] = '\0';
    m_Data = buffer;
    m_Capacity = length;
    return true;
}

bool LabelledString::resize(size_t size, bool growth)
{
    const size_t currentCapacity = capacity();
    if (size > currentCapacity)
    {
        if (!grow(growth ? std::max(2 * currentCapacity, size) : size))
            return false;
    }
    else if (is_reference() && !grow(size))
    {
        // The terminator below must not land in someone else's characters.
        return false;
    }
    m_Size = size;
    Begin()[size] = '\0';
    return true;
}

bool LabelledString::replace(size_t position, size_t count, const char* source, size_t length)
{
    if (is_reference() && !grow(m_Size))
        return false;
    position = std::min<size_t>(position, m_Size);
    count = std::min<size_t>(count, m_Size - position);

    // A source inside our own characters would move while the tail shifts or the buffer grows.
    char stackCopy[labelledstringdetail::kStackCopyLimit];
    char* tempCopy = nullptr;
    if (source != nullptr && Contains(source, m_Size + 1))
    {
        char* copy = stackCopy;
        if (length >= labelledstringdetail::kStackCopyLimit)
        {
            tempCopy = static_cast<char*>(
                AllocateWithLabel(length, 1, kMemTempAlloc, kAllocateOptionNone, __FILE__, __LINE__));
            if (tempCopy == nullptr)
                return false;
            copy = tempCopy;
        }
        std::memcpy(copy, source, length);
        source = copy;
    }

    const size_t tail = m_Size - position - count;
    if (length < count)
    {
        char* begin = Begin();
        std::memmove(begin + position + length, begin + position + count, tail);
    }
    const bool resized = resize(m_Size + length - count, true);
    if (resized)
    {
        char* begin = Begin();
        if (length > count)
            std::memmove(begin + position + length, begin + position + count, tail);
        if (source != nullptr)
            std::memcpy(begin + position, source, length);
    }
    if (tempCopy != nullptr)
        FreeWithLabel(tempCopy, kMemTempAlloc);
    return resized;
}
