#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine
{
// TessalyEngine.jvalue: one argument of a Java call, any of the Java kinds in the same eight bytes.
union jvalue
{
    PRAVIX_VALUE_TYPE(jvalue)

    bool z;
    uint8_t b;
    char16_t c;
    int16_t s;
    int32_t i;
    int64_t j;
    float f;
    double d;
    intptr_t l = 0;
};
} // namespace TessalyEngine
