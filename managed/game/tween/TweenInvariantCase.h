#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// The text in lower case by the invariant rules, never the machine's locale, so that the library reads
// keys and kind prefixes the same everywhere: ASCII and the Latin-1 capitals, all that its texts use.
pravix::String* TweenLowerInvariant(pravix::String* text);
} // namespace Game
