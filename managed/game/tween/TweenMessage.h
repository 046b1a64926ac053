#pragma once
#include "Platform/Pravix/String.h"

// What the tween library logs.
namespace Game::TweenMessage
{
inline pravix::String* OddArgumentCount()
{
    return pravix::Literal<"Tween arguments come in key and value pairs: an odd number of elements was given.">();
}
} // namespace Game::TweenMessage
