#include "managed/game/screens/duel/FighterScreenText.h"

#include "managed/game/core/TextByIndex.h"

namespace Game
{
pravix::String* FighterScreenText::SlotCaptionKey(int32_t slot)
{
    return TextByIndex(slot, {pravix::Literal<"fighterSlot0">(), pravix::Literal<"fighterSlot1">(),
                              pravix::Literal<"fighterSlot2">(), pravix::Literal<"fighterSlot3">(),
                              pravix::Literal<"fighterSlot4">()});
}

pravix::String* FighterScreenText::SlotName(int32_t slot)
{
    return TextByIndex(slot, {pravix::Literal<"Crown">(), pravix::Literal<"Gloves">(), pravix::Literal<"Core">(),
                              pravix::Literal<"Boots">(), pravix::Literal<"Charm">()});
}
} // namespace Game
