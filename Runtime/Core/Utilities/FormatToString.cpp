#include "Runtime/Core/Utilities/FormatToString.h"

#include <algorithm>
#include <cstdio>

namespace formattostringdetail
{
constexpr size_t kNumberBufferSize = 255;

template <class T> std::string NumberToString(const char* format, T value)
{
    char buffer[kNumberBufferSize];
    std::snprintf(buffer, sizeof(buffer), format, value);
    return std::string(buffer);
}

LabelledString FormatSize(const char* format, auto value)
{
    char buffer[kFormatToStringMaxLength + 1];
    std::snprintf(buffer, sizeof(buffer), format, value);
    return LabelledString(buffer, kMemTempAlloc);
}
} // namespace formattostringdetail

std::string FormatToString(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string result = FormatToStringV(format, arguments);
    va_end(arguments);
    return result;
}

std::string FormatToStringV(const char* format, va_list arguments)
{
    char buffer[kFormatToStringMaxLength + 1];
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    if (written < 0)
        return std::string();
    return std::string(buffer, std::min(static_cast<size_t>(written), kFormatToStringMaxLength));
}

int FormatToBuffer(char* buffer, size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int written = FormatToBufferV(buffer, size, format, arguments);
    va_end(arguments);
    return written;
}

int FormatToBufferV(char* buffer, size_t size, const char* format, va_list arguments)
{
    return std::vsnprintf(buffer, size, format, arguments);
}

std::string IntToString(int32_t value)
{
    return formattostringdetail::NumberToString("%i", value);
}

std::string UIntToString(uint32_t value)
{
    return formattostringdetail::NumberToString("%u", value);
}

std::string Int64ToString(int64_t value)
{
    return formattostringdetail::NumberToString("%lli", static_cast<long long>(value));
}

std::string UInt64ToString(uint64_t value)
{
    return formattostringdetail::NumberToString("%llu", static_cast<unsigned long long>(value));
}

std::string DoubleToString(double value)
{
    return formattostringdetail::NumberToString("%f", value);
}

LabelledString FormatByteSize(int64_t bytes)
{
    constexpr double kPerUnit = 1.0 / 1024.0;
    if (bytes < 0)
        return LabelledString("Unknown", kMemString);
    if (bytes <= 511)
        return formattostringdetail::FormatSize("%lld B", static_cast<long long>(bytes));
    if (bytes < 524288)
        return formattostringdetail::FormatSize("%01.1f KB", static_cast<double>(bytes) * kPerUnit);
    // Whole units of the step below are divided, so a remainder under 1 KiB (or 1 MiB) is dropped.
    if (bytes <= 536870911)
        return formattostringdetail::FormatSize("%01.1f MB", static_cast<double>(bytes / 1024) * kPerUnit);
    return formattostringdetail::FormatSize("%01.2f GB", static_cast<double>(bytes / 1048576) * kPerUnit);
}

void BytesToHex(const void* bytes, size_t count, char* out)
{
    static const char kDigits[] = "0123456789abcdef";
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i)
    {
        out[2 * i] = kDigits[in[i] >> 4];
        out[2 * i + 1] = kDigits[in[i] & 0xf];
    }
}

std::string BytesToHexString(const void* bytes, size_t count)
{
    std::string result(2 * count, '\0');
    BytesToHex(bytes, count, result.data());
    return result;
}
