#include "Runtime/Files/StringHash32.h"

uint32_t ComputeStringHash32(const char* text)
{
    uint32_t h = 0x811C9DC5u;
    for (const char* c = text; *c != '\0'; c++)
        h = (h ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*c)))) * 0x01000193u;
    h += h << 13;
    h ^= h >> 7;
    h += h << 3;
    h ^= h >> 17;
    h += h << 5;
    return h;
}
