#include "Platform/Pravix/Base64.h"

#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"

namespace pravix
{
namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int32_t Sextet(char16_t unit)
{
    if (unit >= u'A' && unit <= u'Z')
        return unit - u'A';
    if (unit >= u'a' && unit <= u'z')
        return unit - u'a' + 26;
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0' + 52;
    if (unit == u'+')
        return 62;
    if (unit == u'/')
        return 63;
    return -1;
}

[[noreturn]] void BadText()
{
    Throw(NewObject<FormatException>(
        Str("The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
            "characters, or an illegal character among the padding characters.")));
}
} // namespace

String* Convert::ToBase64String(Array<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Throw(NewObject<ArgumentException>(Str("Value cannot be null.")));
    const int32_t length = bytes->Length();
    const uint8_t* data = bytes->Data();
    std::string text;
    text.reserve(static_cast<size_t>((length + 2) / 3 * 4));
    for (int32_t i = 0; i < length; i += 3)
    {
        const uint32_t group = (uint32_t(data[i]) << 16) | (i + 1 < length ? uint32_t(data[i + 1]) << 8 : 0u) |
                               (i + 2 < length ? uint32_t(data[i + 2]) : 0u);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += i + 1 < length ? kAlphabet[(group >> 6) & 63] : '=';
        text += i + 2 < length ? kAlphabet[group & 63] : '=';
    }
    return String::FromUTF8(text.c_str(), text.size());
}

Array<uint8_t>* Convert::FromBase64String(String* text)
{
    if (text == nullptr)
        Throw(NewObject<ArgumentException>(Str("Value cannot be null.")));
    std::vector<char16_t> units;
    for (char16_t unit : text->View())
        if (unit != u' ' && unit != u'\t' && unit != u'\r' && unit != u'\n')
            units.push_back(unit);
    if (units.size() % 4 != 0)
        BadText();
    size_t padding = 0;
    if (!units.empty() && units.back() == u'=')
        padding = units.size() >= 2 && units[units.size() - 2] == u'=' ? 2 : 1;
    std::vector<uint8_t> bytes;
    bytes.reserve(units.size() / 4 * 3);
    for (size_t i = 0; i < units.size(); i += 4)
    {
        uint32_t group = 0;
        const bool last = i + 4 == units.size();
        for (size_t k = 0; k < 4; k++)
        {
            const bool pad = last && k >= 4 - padding;
            const int32_t value = pad ? 0 : Sextet(units[i + k]);
            if (value < 0)
                BadText();
            group = (group << 6) | static_cast<uint32_t>(value);
        }
        const size_t count = last ? 3 - padding : 3;
        for (size_t k = 0; k < count; k++)
            bytes.push_back(static_cast<uint8_t>(group >> (16 - 8 * k)));
    }
    Array<uint8_t>* result = Array<uint8_t>::New(static_cast<int64_t>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); i++)
        result->Data()[i] = bytes[i];
    return result;
}
} // namespace pravix
