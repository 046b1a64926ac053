#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/LabelledString.h"

// printf-style formatting and number-to-text conversions. The results are standard library strings
// with the standard allocator, not counted under a memory label. Stateless; any thread.

// Output longer than kFormatToStringMaxLength characters is cut to that length.
constexpr size_t kFormatToStringMaxLength = 10239;

std::string FormatToString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatToStringV(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));
int FormatToBuffer(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int FormatToBufferV(char* buffer, size_t size, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));

std::string IntToString(int32_t value);
std::string UIntToString(uint32_t value);
std::string Int64ToString(int64_t value);
std::string UInt64ToString(uint64_t value);
std::string DoubleToString(double value);

// "511 B", "0.5 KB", "1.5 MB", "0.50 GB"; "Unknown" for a negative size.
LabelledString FormatByteSize(int64_t bytes);

// Two lower-case digits per byte, high nibble first: 2 * count characters and no terminator.
void BytesToHex(const void* bytes, size_t count, char* out);
std::string BytesToHexString(const void* bytes, size_t count);
