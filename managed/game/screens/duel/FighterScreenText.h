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

    static constexpr pravix::TextConstant<"FighterEquipmentScreen: nothing worn in "> MissingSlotMessage{};
    static constexpr pravix::TextConstant<"slot_"> SlotSpritePrefix{};
    static constexpr pravix::TextConstant<"_icon"> SlotSpriteSuffix{};
    static constexpr pravix::TextConstant<"Keepsake-"> CatalogTag{};
    static constexpr pravix::TextConstant<"\n"> DescriptionPrefix{};
    static constexpr pravix::TextConstant<"FighterEquipmentScreen: a recipe entry without an item in ">
        RecipeErrorPrefix{};
    static constexpr pravix::TextConstant<"? "> MissingIngredientPrefix{};
    static constexpr pravix::TextConstant<"fighterIngredientHint"> IngredientHintKey{};
    static constexpr pravix::TextConstant<"FighterCraft"> CraftSound{};
    static constexpr pravix::TextConstant<"fighterNoPart"> NoPartKey{};
    static constexpr pravix::TextConstant<""> StatLinePrefix{};
    static constexpr pravix::TextConstant<"fighterAttack"> AttackLabelKey{};
    static constexpr pravix::TextConstant<"fighterDefence"> DefenceLabelKey{};
    static constexpr pravix::TextConstant<"fighterHp"> HpLabelKey{};
    static constexpr pravix::TextConstant<": "> StatValueSeparator{};
    static constexpr pravix::TextConstant<": -"> StatValueMissing{};
};
} // namespace Game
