#include "Runtime/Core/Containers/UTF16String.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace utf16stringdetail
{
constexpr uint32_t kReplacement = 0xFFFD;

// The code point at bytes[i], advancing i; a malformed or truncated sequence gives U+FFFD and
// consumes one byte.
uint32_t DecodeOne(const unsigned char* bytes, size_t length, size_t& i)
{
    const unsigned char lead = bytes[i];
    size_t extra;
    uint32_t codePoint;
    uint32_t minimum;
    if (lead < 0x80)
    {
        i++;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        i++;
        return kReplacement;
    }
    if (length - i <= extra)
    {
        i++;
        return kReplacement;
    }
    for (size_t k = 1; k <= extra; k++)
    {
        if ((bytes[i + k] & 0xC0) != 0x80)
        {
            i++;
            return kReplacement;
        }
        codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    {
        i++;
        return kReplacement;
    }
    i += extra + 1;
    return codePoint;
}
} // namespace utf16stringdetail

int32_t ConvertUTF8ToUTF16(const char* utf8, size_t byteLength, uint16_t* output, size_t capacity)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(utf8);
    size_t written = 0;
    for (size_t i = 0; i < byteLength;)
    {
        const uint32_t codePoint = utf16stringdetail::DecodeOne(bytes, byteLength, i);
        if (codePoint >= 0x10000)
        {
            if (written + 2 > capacity)
                break;
            const uint32_t offset = codePoint - 0x10000;
            output[written++] = static_cast<uint16_t>(0xD800 | (offset >> 10));
            output[written++] = static_cast<uint16_t>(0xDC00 | (offset & 0x3FF));
        }
        else
        {
            if (written + 1 > capacity)
                break;
            output[written++] = static_cast<uint16_t>(codePoint);
        }
    }
    return static_cast<int32_t>(written);
}

UTF16String::UTF16String(const char* utf8, MemLabel label) : m_Label(label)
{
    const size_t byteLength = utf8 != nullptr ? std::strlen(utf8) : 0;
    if (byteLength == 0)
        return;
    // A UTF-8 byte never yields more than one code unit.
    m_Characters = static_cast<uint16_t*>(AllocateWithLabel(byteLength * 2, 16, m_Label, 0, __FILE__, __LINE__));
    if (m_Characters == nullptr)
        return;
    m_Owns = 1;
    m_Length = ConvertUTF8ToUTF16(utf8, byteLength, m_Characters, byteLength);
}

UTF16String::UTF16String(const UTF16String& other, MemLabel label) : m_Label(label)
{
    if (other.m_Length == 0 || other.m_Characters == nullptr)
        return;
    const size_t bytes = static_cast<size_t>(other.m_Length) * 2;
    m_Characters = static_cast<uint16_t*>(AllocateWithLabel(bytes, 16, m_Label, 0, __FILE__, __LINE__));
    if (m_Characters == nullptr)
        return;
    std::memcpy(m_Characters, other.m_Characters, bytes);
    m_Length = other.m_Length;
    m_Owns = 1;
}

UTF16String::~UTF16String()
{
    Release();
}

void UTF16String::Release()
{
    if (m_Owns != 0)
        FreeWithLabel(m_Characters, m_Label);
    m_Characters = nullptr;
    m_Length = 0;
    m_Owns = 0;
}

void UTF16String::AssignManagedCharacters(const uint16_t* characters, int32_t length)
{
    Release();
    if (characters == nullptr || length <= 0)
        return;
    m_Characters = const_cast<uint16_t*>(characters);
    m_Length = length;
}
