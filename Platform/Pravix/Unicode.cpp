#include "Platform/Pravix/Unicode.h"

namespace pravix
{
namespace unicodedetail
{
bool IsHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Length of the sequence a lead byte starts; 0 for bytes that never lead.
int SequenceLength(uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    if (lead < 0xC2)
        return 0;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF5)
        return 4;
    return 0;
}

// Whether the given bytes of one sequence are well formed (continuations, overlong forms, surrogates,
// values beyond U+10FFFF); checks only the bytes that are present.
bool IsWellFormedPrefix(const uint8_t* bytes, int present)
{
    const uint8_t lead = bytes[0];
    for (int i = 1; i < present; i++)
    {
        const uint8_t b = bytes[i];
        if ((b & 0xC0) != 0x80)
            return false;
        if (i == 1)
        {
            if (lead == 0xE0 && b < 0xA0)
                return false;
            if (lead == 0xED && b >= 0xA0)
                return false;
            if (lead == 0xF0 && b < 0x90)
                return false;
            if (lead == 0xF4 && b >= 0x90)
                return false;
        }
    }
    return true;
}

uint32_t DecodeSequence(const uint8_t* bytes, int length)
{
    static const uint8_t kLeadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t value = bytes[0] & kLeadMask[length];
    for (int i = 1; i < length; i++)
        value = (value << 6) | (bytes[i] & 0x3F);
    return value;
}
} // namespace unicodedetail

ConversionResult ConvertUTF16ToUTF8(const char16_t* source, size_t unitCount, char* target, size_t targetCapacity,
                                    size_t* outByteCount, ConversionFlags flags)
{
    using namespace unicodedetail;
    size_t written = 0;
    ConversionResult result = kConversionOK;
    for (size_t i = 0; i < unitCount; i++)
    {
        uint32_t value = source[i];
        if (IsHighSurrogate(value) && i + 1 < unitCount && IsLowSurrogate(source[i + 1]))
        {
            value = 0x10000 + ((value - 0xD800) << 10) + (source[i + 1] - 0xDC00);
            i++;
        }
        else if ((IsHighSurrogate(value) || IsLowSurrogate(value)) && flags == kStrictConversion)
        {
            result = kSourceIllegal;
            break;
        }

        const int length = value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
        if (written + length > targetCapacity)
        {
            result = kTargetExhausted;
            break;
        }
        char* out = target + written;
        switch (length)
        {
        case 1:
            out[0] = static_cast<char>(value);
            break;
        case 2:
            out[0] = static_cast<char>(0xC0 | (value >> 6));
            out[1] = static_cast<char>(0x80 | (value & 0x3F));
            break;
        case 3:
            out[0] = static_cast<char>(0xE0 | (value >> 12));
            out[1] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (value & 0x3F));
            break;
        default:
            out[0] = static_cast<char>(0xF0 | (value >> 18));
            out[1] = static_cast<char>(0x80 | ((value >> 12) & 0x3F));
            out[2] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            out[3] = static_cast<char>(0x80 | (value & 0x3F));
            break;
        }
        written += length;
    }
    *outByteCount = written;
    return result;
}

ConversionResult ConvertUTF8ToUTF16(const char* source, size_t byteCount, char16_t* target, size_t targetCapacity,
                                    size_t* outUnitCount, ConversionFlags flags)
{
    using namespace unicodedetail;
    const auto* bytes = reinterpret_cast<const uint8_t*>(source);
    size_t units = 0;
    size_t i = 0;
    while (i < byteCount)
    {
        const int length = SequenceLength(bytes[i]);
        const int present = static_cast<int>(byteCount - i < 4 ? byteCount - i : 4);
        if (length == 0 || !IsWellFormedPrefix(bytes + i, length < present ? length : present))
        {
            *outUnitCount = 0;
            return kSourceIllegal;
        }
        if (length > present)
        {
            *outUnitCount = units;
            return kSourceExhausted;
        }
        if (units >= targetCapacity)
        {
            *outUnitCount = units;
            return kTargetExhausted;
        }
        uint32_t value = DecodeSequence(bytes + i, length);
        if (IsHighSurrogate(value) || IsLowSurrogate(value) || value >= 0x110000)
        {
            if (flags == kStrictConversion)
            {
                *outUnitCount = 0;
                return kSourceIllegal;
            }
            value = 0xFFFD;
        }
        target[units++] = static_cast<char16_t>(value > 0xFFFF ? 0xFFFD : value);
        i += length;
    }
    *outUnitCount = units;
    return kConversionOK;
}

size_t DecodeUTF8ToUTF16(const char* source, size_t byteCount, char16_t* target)
{
    using namespace unicodedetail;
    const auto* bytes = reinterpret_cast<const uint8_t*>(source);
    size_t units = 0;
    size_t i = 0;
    while (i < byteCount)
    {
        const int length = SequenceLength(bytes[i]);
        const int present = static_cast<int>(byteCount - i < 4 ? byteCount - i : 4);
        if (length == 0)
        {
            target[units++] = 0xFFFD;
            i++;
            continue;
        }
        // The longest well-formed prefix is replaced as one unit, as the Unicode standard recommends.
        int good = 1;
        while (good < length && good < present && IsWellFormedPrefix(bytes + i, good + 1))
            good++;
        if (good < length)
        {
            target[units++] = 0xFFFD;
            i += good;
            continue;
        }
        const uint32_t value = DecodeSequence(bytes + i, length);
        if (value > 0xFFFF)
        {
            target[units++] = static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
            target[units++] = static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
        }
        else
        {
            target[units++] = static_cast<char16_t>(value);
        }
        i += length;
    }
    return units;
}
} // namespace pravix
