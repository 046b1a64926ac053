#include "Platform/Pravix/Number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "Platform/Pravix/Char.h"
#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"

namespace pravix
{
namespace
{
std::u16string_view Trimmed(std::u16string_view text)
{
    while (!text.empty() && Char::IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && Char::IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

[[noreturn]] void ThrowBadFormat()
{
    Throw(NewObject<FormatException>(Str("Input string was not in a correct format.")));
}
} // namespace

bool Int32::TryParse(String* text, int32_t& result)
{
    result = 0;
    if (text == nullptr)
        return false;
    std::u16string_view digits = Trimmed(text->View());
    const bool negative = !digits.empty() && digits.front() == u'-';
    if (!digits.empty() && (digits.front() == u'-' || digits.front() == u'+'))
        digits.remove_prefix(1);
    if (digits.empty())
        return false;
    int64_t value = 0;
    for (char16_t unit : digits)
    {
        if (!Char::IsDigit(unit))
            return false;
        value = value * 10 + (unit - u'0');
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        return false;
    result = static_cast<int32_t>(value);
    return true;
}

int32_t Int32::Parse(String* text)
{
    if (text == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("s")));
    int32_t value = 0;
    if (TryParse(text, value))
        return value;
    // A well-formed number that failed is out of range.
    std::u16string_view digits = Trimmed(text->View());
    if (!digits.empty() && (digits.front() == u'-' || digits.front() == u'+'))
        digits.remove_prefix(1);
    bool allDigits = !digits.empty();
    for (char16_t unit : digits)
        allDigits = allDigits && Char::IsDigit(unit);
    if (allDigits)
        Throw(NewObject<OverflowException>(Str("Value was either too large or too small for an Int32.")));
    ThrowBadFormat();
}

String* Int32::ToString(int32_t value)
{
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    return String::FromUTF8(buffer, static_cast<size_t>(end - buffer));
}

bool Double::TryParse(String* text, CultureInfo* culture, double& result)
{
    result = 0;
    if (text == nullptr)
        return false;
    if (culture == nullptr)
        culture = CultureInfo::CurrentCulture();
    const std::u16string_view source = Trimmed(text->View());
    // Rewritten as the ASCII form that from_chars reads, which no C locale setting changes.
    std::string ascii;
    size_t i = 0;
    bool negative = false;
    if (i < source.size() && (source[i] == u'-' || source[i] == u'+'))
        negative = source[i++] == u'-';
    size_t mantissaDigits = 0;
    for (; i < source.size(); i++)
    {
        if (Char::IsDigit(source[i]))
        {
            ascii += static_cast<char>(source[i]);
            mantissaDigits++;
        }
        else if (source[i] != culture->GetNumberGroupSeparator() || mantissaDigits == 0)
            break;
    }
    if (i < source.size() && source[i] == culture->GetNumberDecimalSeparator())
    {
        ascii += '.';
        for (i++; i < source.size() && Char::IsDigit(source[i]); i++, mantissaDigits++)
            ascii += static_cast<char>(source[i]);
    }
    if (mantissaDigits == 0)
        return false;
    if (i < source.size() && (source[i] == u'e' || source[i] == u'E'))
    {
        ascii += 'e';
        i++;
        if (i < source.size() && (source[i] == u'-' || source[i] == u'+'))
            ascii += static_cast<char>(source[i++]);
        const size_t exponentStart = i;
        for (; i < source.size() && Char::IsDigit(source[i]); i++)
            ascii += static_cast<char>(source[i]);
        if (i == exponentStart)
            return false;
    }
    if (i != source.size())
        return false;
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (end != ascii.data() + ascii.size())
        return false;
    // Out of range: a negative exponent has underflowed to zero, anything else overflowed. An overflow
    // reads as the largest double, which every writer writes as a number that reads back to it; infinity
    // has no such text ("Infinity" is no JSON number), so a read and written document would change.
    if (error == std::errc::result_out_of_range)
        value = ascii.find("e-") != std::string::npos ? 0.0 : std::numeric_limits<double>::max();
    result = negative ? -value : value;
    return true;
}

double Double::Parse(String* text, CultureInfo* culture)
{
    if (text == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("s")));
    double value = 0;
    if (!TryParse(text, culture, value))
        ThrowBadFormat();
    return value;
}

String* Double::ToString(double value, CultureInfo* culture, int32_t significantDigits)
{
    if (std::isnan(value))
        return Str("NaN");
    if (std::isinf(value))
        return Str(value < 0 ? "-Infinity" : "Infinity");
    if (value == 0)
        return Str("0");
    if (culture == nullptr)
        culture = CultureInfo::CurrentCulture();
    // The digits rounded to the precision, read off the exponent form: "d.ddde±x".
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific, significantDigits - 1).ptr;
    const std::string_view scientific(buffer, static_cast<size_t>(end - buffer));
    const size_t e = scientific.find('e');
    std::string digits;
    for (char ch : scientific.substr(0, e))
    {
        if (ch >= '0' && ch <= '9')
            digits += ch;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    const char* exponentText = scientific.data() + e + 1;
    std::from_chars(exponentText + (*exponentText == '+'), scientific.data() + scientific.size(), exponent);
    std::u16string out;
    if (value < 0)
        out += u'-';
    const char16_t point = culture->GetNumberDecimalSeparator();
    if (exponent > -5 && exponent < significantDigits)
    {
        if (exponent < 0)
        {
            out += u'0';
            out += point;
            out.append(static_cast<size_t>(-exponent - 1), u'0');
            out.append(digits.begin(), digits.end());
        }
        else
        {
            const size_t whole = static_cast<size_t>(exponent) + 1;
            for (size_t k = 0; k < whole; k++)
                out += k < digits.size() ? static_cast<char16_t>(digits[k]) : u'0';
            if (digits.size() > whole)
            {
                out += point;
                out.append(digits.begin() + static_cast<std::ptrdiff_t>(whole), digits.end());
            }
        }
    }
    else
    {
        out += static_cast<char16_t>(digits[0]);
        if (digits.size() > 1)
        {
            out += point;
            out.append(digits.begin() + 1, digits.end());
        }
        out += exponent < 0 ? u"E-" : u"E+";
        const std::string magnitude = std::to_string(std::abs(exponent));
        if (magnitude.size() < 2)
            out += u'0';
        out.append(magnitude.begin(), magnitude.end());
    }
    return String::FromUTF16(out);
}

String* Single::ToString(float value, CultureInfo* culture)
{
    String* text = Double::ToString(value, culture, 7);
    double back = 0;
    if (std::isfinite(value) && (!Double::TryParse(text, culture, back) || static_cast<float>(back) != value))
        text = Double::ToString(value, culture, 9);
    return text;
}
} // namespace pravix
