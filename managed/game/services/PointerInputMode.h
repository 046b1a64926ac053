#pragma once
#include <cstdint>

namespace Game
{
// Where the pointer's press state comes from.
enum class PointerInputMode : int32_t
{
    Mouse = 0,
    Controller = 1,
    Touch = 2
};
} // namespace Game
