#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace pravix
{
// System.Text.Encoding: text to bytes and back in one character set. The runtime knows UTF-8, US-ASCII,
// ISO-8859-1 and UTF-16 in both byte orders; units a set cannot hold become '?', and bytes it cannot
// read become '?' (ASCII) or U+FFFD (UTF-8).
class Encoding : public Object
{
    PRAVIX_OBJECT(Encoding, Object)
public:
    enum Kind : int32_t
    {
        kUTF8 = 65001,
        kASCII = 20127,
        kLatin1 = 28591,
        kUTF16LE = 1200,
        kUTF16BE = 1201,
    };

    explicit Encoding(Kind kind) : m_Kind(kind) {}

    static Encoding* UTF8();
    static Encoding* ASCII();
    // By the set's name or one of its aliases, blind to case; an unknown name raises ArgumentException.
    static Encoding* GetEncoding(String* name);

    int32_t CodePage() const { return m_Kind; }
    // The set's IANA name in lower case ("utf-8", "us-ascii", "iso-8859-1", "utf-16", "utf-16BE").
    String* WebName() const;
    // A null text raises ArgumentNullException.
    Array<uint8_t>* GetBytes(String* text) const;
    String* GetString(Array<uint8_t>* bytes) const;
    String* GetString(const uint8_t* bytes, int32_t count) const;

private:
    Kind m_Kind;
};
} // namespace pravix
