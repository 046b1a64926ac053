#pragma once

#include <cstdint>

#include "Platform/Pravix/String.h"

namespace Game
{
// The fighter equipment screen's texts: text keys of the duel table, sprite names, log lines and sounds.
class FighterScreenText
{
public:
    FighterScreenText() = delete;

    // Keys of the slots' captions, slot 0 to 4; null for any other slot.
    static pravix::String* SlotCaptionKey(int32_t slot);
    // The name of the fighter slot, as the slot enumeration names it; null outside it.
    static pravix::String* SlotName(int32_t slot);

    static pravix::String* MissingSlotMessage()
    {
        return pravix::Literal<"FighterEquipmentScreen: nothing worn in ">();
    }
    static pravix::String* SlotSpritePrefix() { return pravix::Literal<"slot_">(); }
    static pravix::String* SlotSpriteSuffix() { return pravix::Literal<"_icon">(); }
    static pravix::String* CatalogTag() { return pravix::Literal<"Keepsake-">(); }
    static pravix::String* DescriptionPrefix() { return pravix::Literal<"\n">(); }
    static pravix::String* RecipeErrorPrefix()
    {
        return pravix::Literal<"FighterEquipmentScreen: a recipe entry without an item in ">();
    }
    static pravix::String* MissingIngredientPrefix() { return pravix::Literal<"? ">(); }
    static pravix::String* IngredientHintKey() { return pravix::Literal<"fighterIngredientHint">(); }
    static pravix::String* CraftSound() { return pravix::Literal<"FighterCraft">(); }
    static pravix::String* NoPartKey() { return pravix::Literal<"fighterNoPart">(); }
    static pravix::String* StatLinePrefix() { return pravix::Literal<"">(); }
    static pravix::String* AttackLabelKey() { return pravix::Literal<"fighterAttack">(); }
    static pravix::String* DefenceLabelKey() { return pravix::Literal<"fighterDefence">(); }
    static pravix::String* HpLabelKey() { return pravix::Literal<"fighterHp">(); }
    static pravix::String* StatValueSeparator() { return pravix::Literal<": ">(); }
    static pravix::String* StatValueMissing() { return pravix::Literal<": -">(); }
};
} // namespace Game
