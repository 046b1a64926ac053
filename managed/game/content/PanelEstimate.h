#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// The progress and balance panels' estimates, in one number format.
pravix::String* PanelEstimate(float value);
} // namespace Game
