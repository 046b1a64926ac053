#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "Platform/iOS/Services/PropertyValue.h"

TEST(PropertyValue, RealsBeyondTheIntegersSaturate)
{
    const struct
    {
        double real;
        int64_t expected;
    } cases[] = {{2.9, 2},
                 {-2.9, -2},
                 {1e300, INT64_MAX},
                 {-1e300, INT64_MIN},
                 {9223372036854775808.0, INT64_MAX},
                 {-9223372036854775808.0, INT64_MIN},
                 {std::numeric_limits<double>::infinity(), INT64_MAX},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ios::PropertyValue::Double(c.real).IntegerValue(), c.expected) << c.real;
        EXPECT_EQ(ios::PropertyValue::Double(c.real).BoolValue(), c.expected != 0) << c.real;
    }
    EXPECT_EQ(ios::PropertyValue::Float(3e38f).IntegerValue(), INT64_MAX);
}
