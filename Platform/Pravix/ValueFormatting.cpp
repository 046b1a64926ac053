#include "Platform/Pravix/ValueFormatting.h"

#include <cstdio>
#include <string>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"

namespace pravix
{
namespace formatdetail
{
bool ReadNumber(Object* value, double& real, long long& integer, bool& isInteger)
{
    Class* klass = value->GetClass();
    if (!klass->valueType)
        return false;
    const int32_t kind = klass->isEnum ? klass->enumBase->type.kind : klass->type.kind;
    const void* data = static_cast<BoxedValue*>(value)->Value();
    isInteger = true;
    switch (kind)
    {
    case kElementI1:
        integer = *static_cast<const int8_t*>(data);
        break;
    case kElementU1:
        integer = *static_cast<const uint8_t*>(data);
        break;
    case kElementI2:
        integer = *static_cast<const int16_t*>(data);
        break;
    case kElementU2:
        integer = *static_cast<const uint16_t*>(data);
        break;
    case kElementI4:
        integer = *static_cast<const int32_t*>(data);
        break;
    case kElementU4:
        integer = *static_cast<const uint32_t*>(data);
        break;
    case kElementI8:
        integer = *static_cast<const int64_t*>(data);
        break;
    case kElementU8:
        integer = static_cast<long long>(*static_cast<const uint64_t*>(data));
        break;
    case kElementR4:
        real = *static_cast<const float*>(data);
        isInteger = false;
        break;
    case kElementR8:
        real = *static_cast<const double*>(data);
        isInteger = false;
        break;
    default:
        return false;
    }
    if (isInteger)
        real = static_cast<double>(integer);
    return true;
}

std::string GroupThousands(const std::string& digits)
{
    const size_t start = digits[0] == '-' ? 1 : 0;
    const size_t dot = digits.find('.');
    const size_t end = dot == std::string::npos ? digits.size() : dot;
    std::string out = digits.substr(0, start);
    for (size_t i = start; i < end; i++)
    {
        out += digits[i];
        const size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0)
            out += ',';
    }
    return out + digits.substr(end);
}
} // namespace formatdetail

String* FormatValue(Object* value, std::u16string_view format)
{
    if (value == nullptr)
        return String::Empty();
    double real = 0;
    long long integer = 0;
    bool isInteger = false;
    if (format.empty() || !formatdetail::ReadNumber(value, real, integer, isInteger))
        return value->ToString();

    const char16_t specifier = format[0] >= u'a' ? static_cast<char16_t>(format[0] - 32) : format[0];
    int precision = -1;
    if (format.size() > 1)
    {
        precision = 0;
        for (size_t i = 1; i < format.size(); i++)
        {
            if (format[i] < u'0' || format[i] > u'9')
                Throw(NewObject<FormatException>(Str("Format specifier was invalid.")));
            precision = precision * 10 + (format[i] - u'0');
        }
    }
    char text[128];
    switch (specifier)
    {
    case u'D':
        if (!isInteger)
            Throw(NewObject<FormatException>(Str("Format specifier was invalid.")));
        std::snprintf(text, sizeof(text), "%0*lld", precision < 0 ? 1 : precision, integer);
        return Str(text);
    case u'X':
        if (!isInteger)
            Throw(NewObject<FormatException>(Str("Format specifier was invalid.")));
        std::snprintf(
            text, sizeof(text), format[0] == u'x' ? "%0*llx" : "%0*llX", precision < 0 ? 1 : precision,
            static_cast<unsigned long long>(integer) &
                (value->GetClass()->elementSize == 8 ? ~0ull : (1ull << (value->GetClass()->elementSize * 8)) - 1));
        return Str(text);
    case u'F':
        std::snprintf(text, sizeof(text), "%.*f", precision < 0 ? 2 : precision, real);
        return Str(text);
    case u'N':
        std::snprintf(text, sizeof(text), "%.*f", precision < 0 ? 2 : precision, real);
        return Str(formatdetail::GroupThousands(text).c_str());
    default:
        Throw(NewObject<FormatException>(Str("Format specifier was invalid.")));
    }
}
} // namespace pravix
