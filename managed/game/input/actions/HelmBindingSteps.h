#pragma once
#include <cstdint>

#include "Platform/Pravix/BinaryReader.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmDevice.h"

namespace Game
{
// What the kinds of binding share: the label of a control code and the checked reading of saved values.
namespace HelmBindingSteps
{
// The device's own handle for a control it has, else the control type's name.
pravix::String* HandleOrName(HelmDevice* device, int32_t code);

// Raises FormatException naming what was read and the value.
[[noreturn]] void Refuse(const char* what, int64_t value);
int32_t ReadInRange(pravix::BinaryReader* reader, const char* what, int32_t lowest, int32_t highest);
} // namespace HelmBindingSteps
} // namespace Game
