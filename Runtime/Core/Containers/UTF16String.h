#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"

// UTF-16 text that either owns its characters (allocated under its label) or refers to a managed
// string's characters without owning them.
class UTF16String
{
public:
    explicit UTF16String(MemLabel label = kMemUTF16String) : m_Label(label) {}
    UTF16String(const char* utf8, MemLabel label = kMemUTF16String);
    UTF16String(const UTF16String& other, MemLabel label);
    UTF16String(const UTF16String& other) : UTF16String(other, other.m_Label) {}
    UTF16String& operator=(const UTF16String&) = delete;
    ~UTF16String();

    // Refers to a managed string's characters; an empty or null string leaves this empty.
    void AssignManagedCharacters(const uint16_t* characters, int32_t length);

    const uint16_t* GetCharacters() const { return m_Characters; }
    int32_t GetLength() const { return m_Length; }
    bool OwnsCharacters() const { return m_Owns != 0; }
    MemLabel GetLabel() const { return m_Label; }

private:
    void Release();

    uint16_t* m_Characters = nullptr;
    int32_t m_Length = 0;
    uint8_t m_Owns = 0;
    MemLabel m_Label;
};

// Decodes UTF-8 into at most capacity code units; malformed bytes become U+FFFD. Returns the number
// of code units written.
int32_t ConvertUTF8ToUTF16(const char* utf8, size_t byteLength, uint16_t* output, size_t capacity);
