#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/input/HelmInputSource.h"

namespace Game
{
namespace HelmJoystickNames
{
using NameTable = pravix::Array<pravix::Ref<pravix::String>>;

constexpr int32_t kTableJoysticks = 10;

constexpr int32_t kTableIndices = 20;

// Every name built once, up front, so that no text is concatenated while reading.
NameTable* BuildTable(const char* infix);

// Null for a joystick beyond the table; NullReferenceException for a device that stands for no engine
// input.
pravix::String* NameFor(NameTable* table, HelmDevice* device, int32_t index);
} // namespace HelmJoystickNames
} // namespace Game
