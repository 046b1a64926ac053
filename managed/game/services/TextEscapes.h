#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// The text functions of the game's XML text tables.
class TextEscapes
{
public:
    TextEscapes() = delete;

    // The five predefined entities back to their characters, the ampersand last, so "&amp;lt;" stays
    // "&lt;". Numeric references stay as they are. Null and the empty text come back as the same object.
    static pravix::String* DecodeEntities(pravix::String* text);
};
} // namespace Game
