#include "Runtime/Core/Containers/ConstantString.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/CommonStrings.h"

namespace constantstringdetail
{
// A heap copy: {reference count, label}, then the characters and their terminator.
constexpr size_t kHeaderSize = 8;

int32_t* HeaderOf(const char* text)
{
    return reinterpret_cast<int32_t*>(const_cast<char*>(text) - kHeaderSize);
}

bool IsShared(const char* text)
{
    return text != nullptr && !IsCommonString(text);
}

void Retain(const char* text)
{
    if (IsShared(text))
        std::atomic_ref<int32_t>(HeaderOf(text)[0]).fetch_add(1, std::memory_order_relaxed);
}

void Drop(const char* text)
{
    if (!IsShared(text))
        return;
    int32_t* header = HeaderOf(text);
    if (std::atomic_ref<int32_t>(header[0]).fetch_sub(1, std::memory_order_acq_rel) == 1)
        FreeWithLabel(header, header[1]);
}

const char* MakeString(const char* text, MemLabel label)
{
    if (text == nullptr)
        text = "";
    if (const CommonStringsTable* table = GetCommonStringsTable())
    {
        if (const char* common = table->Lookup(text))
            return common;
    }
    else if (IsCommonString(text))
        return text;

    const size_t length = std::strlen(text);
    char* block = static_cast<char*>(
        AllocateWithLabel(kHeaderSize + length + 1, 16, label, kAllocateOptionNone, __FILE__, __LINE__));
    if (block == nullptr)
        return nullptr;
    int32_t* header = reinterpret_cast<int32_t*>(block);
    header[0] = 1;
    header[1] = label;
    std::memcpy(block + kHeaderSize, text, length + 1);
    return block + kHeaderSize;
}
} // namespace constantstringdetail

SharedConstString::SharedConstString(const SharedConstString& other) : m_String(other.m_String)
{
    constantstringdetail::Retain(m_String);
}

SharedConstString& SharedConstString::operator=(const SharedConstString& other)
{
    // Taking the new share before dropping the old keeps self-assignment and aliasing copies alive.
    const char* text = other.m_String;
    constantstringdetail::Retain(text);
    Release();
    m_String = text;
    return *this;
}

void SharedConstString::Assign(const char* text, MemLabel label)
{
    // Made before the release: the text may be this holder's own characters.
    const char* made = constantstringdetail::MakeString(text, label);
    Release();
    m_String = made;
}

void SharedConstString::Reset()
{
    Release();
    m_String = CommonStringsEmpty();
}

void SharedConstString::Release()
{
    constantstringdetail::Drop(m_String);
    m_String = nullptr;
}
