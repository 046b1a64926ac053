#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// The names of the game's text tables, which every language's resources hold.
class TextTableNames
{
public:
    TextTableNames() = delete;

    static pravix::String* General() { return pravix::Literal<"General">(); }
    static pravix::String* Items() { return pravix::Literal<"Items">(); }
    static pravix::String* Members() { return pravix::Literal<"Members">(); }
    static pravix::String* Definitions() { return pravix::Literal<"Definitions">(); }
    static pravix::String* Reactions() { return pravix::Literal<"Reactions">(); }
};
} // namespace Game
