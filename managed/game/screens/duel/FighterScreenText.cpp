#include "managed/game/screens/duel/FighterScreenText.h"

namespace Game
{
pravix::String* FighterScreenText::SlotCaptionKey(int32_t slot)
{
    switch (slot)
    {
    case 0:
        return pravix::Literal<"fighterSlot0">();
    case 1:
        return pravix::Literal<"fighterSlot1">();
    case 2:
        return pravix::Literal<"fighterSlot2">();
    case 3:
        return pravix::Literal<"fighterSlot3">();
    case 4:
        return pravix::Literal<"fighterSlot4">();
    default:
        return nullptr;
    }
}

pravix::String* FighterScreenText::SlotName(int32_t slot)
{
    switch (slot)
    {
    case 0:
        return pravix::Literal<"Crown">();
    case 1:
        return pravix::Literal<"Gloves">();
    case 2:
        return pravix::Literal<"Core">();
    case 3:
        return pravix::Literal<"Boots">();
    case 4:
        return pravix::Literal<"Charm">();
    default:
        return nullptr;
    }
}
} // namespace Game
