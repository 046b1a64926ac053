#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// The general table's text for the key in the current language; empty when the table has none.
pravix::String* GeneralText(pravix::String* key);
} // namespace Game
