#pragma once
#include <cstdint>

namespace TessalyEngine::CrashLog
{
enum class JsonToken : int32_t
{
    None = 0,
    ObjectOpen = 1,
    ObjectClose = 2,
    ArrayOpen = 3,
    ArrayClose = 4,
    Colon = 5,
    Comma = 6,
    String = 7,
    Number = 8,
    True = 9,
    False = 10,
    Null = 11,
};
} // namespace TessalyEngine::CrashLog
