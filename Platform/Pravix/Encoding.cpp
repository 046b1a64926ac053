#include "Platform/Pravix/Encoding.h"

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "Platform/Pravix/Unicode.h"

PRAVIX_DEFINE_CLASS(pravix::Encoding, pravix::Object, "mscorlib.dll", "System.Text", "Encoding") {}

namespace pravix
{
namespace encodingdetail
{
struct NamedSet
{
    const char* name;
    Encoding::Kind kind;
};

// Names and aliases as charset parameters give them, lower case.
constexpr NamedSet kNames[] = {
    {"utf-8", Encoding::kUTF8},          {"utf8", Encoding::kUTF8},         {"us-ascii", Encoding::kASCII},
    {"ascii", Encoding::kASCII},         {"iso-8859-1", Encoding::kLatin1}, {"iso8859-1", Encoding::kLatin1},
    {"latin1", Encoding::kLatin1},       {"l1", Encoding::kLatin1},         {"utf-16", Encoding::kUTF16LE},
    {"utf-16le", Encoding::kUTF16LE},    {"unicode", Encoding::kUTF16LE},   {"utf-16be", Encoding::kUTF16BE},
    {"unicodefffe", Encoding::kUTF16BE},
};

Encoding* Shared(Encoding::Kind kind)
{
    // Held by the statics the collector scans; made once per set.
    static Ref<Encoding> s_Sets[5];
    const int index = kind == Encoding::kUTF8      ? 0
                      : kind == Encoding::kASCII   ? 1
                      : kind == Encoding::kLatin1  ? 2
                      : kind == Encoding::kUTF16LE ? 3
                                                   : 4;
    if (s_Sets[index] == nullptr)
        s_Sets[index] = NewObject<Encoding>(kind);
    return s_Sets[index].Get();
}

Array<uint8_t>* BytesOf(const void* data, size_t size)
{
    Array<uint8_t>* bytes = Array<uint8_t>::New(static_cast<int64_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    return bytes;
}
} // namespace encodingdetail

Encoding* Encoding::UTF8()
{
    return encodingdetail::Shared(kUTF8);
}

Encoding* Encoding::ASCII()
{
    return encodingdetail::Shared(kASCII);
}

Encoding* Encoding::GetEncoding(String* name)
{
    if (name == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("name")));
    std::string lower = name->ToUTF8();
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (const encodingdetail::NamedSet& set : encodingdetail::kNames)
        if (lower == set.name)
            return encodingdetail::Shared(set.kind);
    Throw(NewObject<ArgumentException>(Str(("'" + name->ToUTF8() + "' is not a supported encoding name.").c_str())));
}

String* Encoding::WebName() const
{
    switch (m_Kind)
    {
    case kUTF8:
        return Str("utf-8");
    case kASCII:
        return Str("us-ascii");
    case kLatin1:
        return Str("iso-8859-1");
    case kUTF16LE:
        return Str("utf-16");
    case kUTF16BE:
        return Str("utf-16BE");
    }
    return Str("utf-8");
}

Array<uint8_t>* Encoding::GetBytes(String* text) const
{
    if (text == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("s")));
    const char16_t* units = text->Chars();
    const size_t length = static_cast<size_t>(text->Length());
    switch (m_Kind)
    {
    case kUTF8:
    {
        const std::string utf8 = text->ToUTF8();
        return encodingdetail::BytesOf(utf8.data(), utf8.size());
    }
    case kASCII:
    case kLatin1:
    {
        const char16_t limit = m_Kind == kASCII ? 0x7F : 0xFF;
        Array<uint8_t>* bytes = Array<uint8_t>::New(static_cast<int64_t>(length));
        for (size_t i = 0; i < length; i++)
            bytes->Data()[i] = units[i] <= limit ? static_cast<uint8_t>(units[i]) : uint8_t('?');
        return bytes;
    }
    case kUTF16LE:
    case kUTF16BE:
    {
        Array<uint8_t>* bytes = Array<uint8_t>::New(static_cast<int64_t>(length * 2));
        const bool big = m_Kind == kUTF16BE;
        for (size_t i = 0; i < length; i++)
        {
            bytes->Data()[2 * i + (big ? 1 : 0)] = static_cast<uint8_t>(units[i] & 0xFF);
            bytes->Data()[2 * i + (big ? 0 : 1)] = static_cast<uint8_t>(units[i] >> 8);
        }
        return bytes;
    }
    }
    return Array<uint8_t>::New(0);
}

String* Encoding::GetString(Array<uint8_t>* bytes) const
{
    if (bytes == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("bytes")));
    return GetString(bytes->Data(), static_cast<int32_t>(bytes->Length()));
}

String* Encoding::GetString(const uint8_t* bytes, int32_t count) const
{
    const size_t size = count > 0 ? static_cast<size_t>(count) : 0;
    std::u16string units;
    switch (m_Kind)
    {
    case kUTF8:
    {
        units.resize(size);
        units.resize(DecodeUTF8ToUTF16(reinterpret_cast<const char*>(bytes), size, units.data()));
        break;
    }
    case kASCII:
    case kLatin1:
        units.reserve(size);
        for (size_t i = 0; i < size; i++)
            units.push_back(m_Kind == kASCII && bytes[i] > 0x7F ? u'?' : static_cast<char16_t>(bytes[i]));
        break;
    case kUTF16LE:
    case kUTF16BE:
        units.reserve(size / 2);
        for (size_t i = 0; i + 1 < size; i += 2)
            units.push_back(m_Kind == kUTF16BE ? static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1])
                                               : static_cast<char16_t>(bytes[i + 1] << 8 | bytes[i]));
        break;
    }
    return String::FromUTF16(units);
}
} // namespace pravix
