#pragma once
#include <cstddef>
#include <cstdint>

namespace pravix
{
enum ConversionResult
{
    kConversionOK,
    kSourceExhausted, // a sequence runs past the end of the input
    kTargetExhausted, // the output buffer is too small
    kSourceIllegal,   // ill-formed input
};

enum ConversionFlags
{
    kStrictConversion,
    kLenientConversion,
};

// UTF-16 to UTF-8. A surrogate pair becomes one 4-byte sequence; an unpaired surrogate is written as
// the 3-byte sequence of its own value when lenient, and stops the conversion when strict.
ConversionResult ConvertUTF16ToUTF8(const char16_t* source, size_t unitCount, char* target, size_t targetCapacity,
                                    size_t* outByteCount, ConversionFlags flags);

// UTF-8 to UTF-16 without surrogate pairs: every code point above U+FFFF becomes U+FFFD, so the output
// never has more units than the input has bytes. Ill-formed input stops with kSourceIllegal and a unit
// count of 0; a sequence cut by the end stops with kSourceExhausted after the units before it.
ConversionResult ConvertUTF8ToUTF16(const char* source, size_t byteCount, char16_t* target, size_t targetCapacity,
                                    size_t* outUnitCount, ConversionFlags flags);

// Full decoding for managed strings: surrogate pairs above U+FFFF, U+FFFD for each ill-formed or cut
// sequence. The target holds at least byteCount units. Returns the unit count.
size_t DecodeUTF8ToUTF16(const char* source, size_t byteCount, char16_t* target);
} // namespace pravix
