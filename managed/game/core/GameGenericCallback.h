#pragma once

#include "Platform/Pravix/Delegate.h"

namespace Game
{
// A callback that takes one reference and returns nothing, bound to a method of a target or to a free
// function (Create); the toolkit hands a widget it has just made to one so the caller can set it up.
template <class T> using GameGenericCallback = pravix::Delegate<void(T*)>;
} // namespace Game
