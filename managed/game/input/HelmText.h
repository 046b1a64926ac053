#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// Letters a to z raised; platform texts are plain ASCII, so nothing else changes.
pravix::String* HelmUpperCase(pravix::String* text);
} // namespace Game
