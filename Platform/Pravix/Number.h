#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

namespace pravix
{
class CultureInfo;

// System.Int32's text conversions: the integer style, white space around the digits and a leading sign.
class Int32
{
public:
    Int32() = delete;

    // False for null, an empty text, a stray character or a value outside the 32-bit range.
    static bool TryParse(String* text, int32_t& result);
    // FormatException for a bad text, OverflowException out of range, ArgumentNullException for null.
    static int32_t Parse(String* text);
    static String* ToString(int32_t value);
};

// System.Double's text conversions in a culture (null: the current culture). Parsing takes the float
// style with group separators: white space, a leading sign, digits grouped by the culture's group
// separator, the culture's decimal separator and an exponent; a value too large for a double reads as the
// largest one of its sign. Formatting is the general format.
class Double
{
public:
    Double() = delete;

    static bool TryParse(String* text, CultureInfo* culture, double& result);
    // FormatException for a bad text, ArgumentNullException for null.
    static double Parse(String* text, CultureInfo* culture);
    // The general format with that many significant digits (15 is the default of a double), exponent form
    // ("1E+20", "1E-05") below 1E-04 and from 10 to the digits' power; NaN, "Infinity", "-Infinity".
    static String* ToString(double value, CultureInfo* culture, int32_t significantDigits = 15);
};
// System.Single's text: the shortest general format, of 7 digits or else 9, that reads back as the same
// float; parsing as Double's.
class Single
{
public:
    Single() = delete;

    static String* ToString(float value, CultureInfo* culture);
};
} // namespace pravix
