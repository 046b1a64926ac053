#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// The names of the game's text tables, which every language's resources hold.
class TextTableNames
{
public:
    TextTableNames() = delete;

    static constexpr pravix::TextConstant<"General"> General{};
    static constexpr pravix::TextConstant<"Items"> Items{};
    static constexpr pravix::TextConstant<"Members"> Members{};
    static constexpr pravix::TextConstant<"Definitions"> Definitions{};
    static constexpr pravix::TextConstant<"Reactions"> Reactions{};
};
} // namespace Game
