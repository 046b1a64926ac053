#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/KindFourItem.h"
#include "managed/game/services/RecipeEntry.h"

namespace Game
{
// The duel fighter's five equipment slots.
enum class FighterSlot : int32_t
{
    Crown = 0,
    Gloves = 1,
    Core = 2,
    Boots = 3,
    Charm = 4,
};

// An item the duel fighter wears. It is the kind-four item, whose type value is its equipment slot, so the
// item's list colour follows the slot's roster member.
class FighterItem : public KindFourItem
{
    PRAVIX_OBJECT(FighterItem, KindFourItem)
public:
    FighterItem();

    static pravix::String* TextTable();

    // The text under textKey in the items' table, else the object's name.
    pravix::String* GetLocalizedName() override;
    // The text under textKey's description key, else "".
    pravix::String* GetLocalizedDescription() override;

    int32_t GetSlot() const { return typeValue; }
    // 0 → 2, 1 → 0, 2 → 1, 3 → 4, any other slot → 3.
    static int32_t MemberForSlot(int32_t slot) { return ToRosterIndex(slot); }
    // Whether the profile holds every ingredient's name; counts are the equipment screen's concern.
    bool CanCraft();

    PRAVIX_FIELD(textKey, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(pieceSet, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(previousItem, pravix::kFieldPublic, pravix::Ref<FighterItem>);
    PRAVIX_FIELD(upgrade, pravix::kFieldPublic, pravix::Ref<FighterItem>);
    PRAVIX_FIELD(recipe, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<RecipeEntry>>>);
};
} // namespace Game
