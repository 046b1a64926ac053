#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/StatBlock.h"

namespace Game
{
class MemberItem;
class LoadoutItem;
class KindFourItem;

// An item the player owns, on an object under the player profile: its statistics and list colour.
class GameItem : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GameItem, TessalyEngine::PravixBehaviour)
public:
    GameItem();

    static constexpr pravix::TextConstant<"_name"> NameKeySuffix{};
    static constexpr pravix::TextConstant<"_description"> DescriptionKeySuffix{};
    static constexpr pravix::TextConstant<"-"> DisplayNameSeparator{};

    // The localised name in the items' table, else the object's name.
    virtual pravix::String* GetLocalizedName();
    // The localised description in the items' table, else "".
    virtual pravix::String* GetLocalizedDescription();
    // The localised name of categories 0 to 5, "" for any other.
    static pravix::String* GetCategoryName(int32_t category);
    // The localised name of the member type an equipment item of member 0 to 4 is made for, else "".
    pravix::String* GetMemberText();
    // The kind's name, for equipment the member type's, then the object's name: the key under which the
    // profile counts items and the catalogue finds their prefabs.
    pravix::String* GetDisplayName();
    // The description, the level line when the item has a capacity, and its stats' lines, without
    // trailing newlines.
    pravix::String* BuildDescription();

    static constexpr pravix::TextConstant<"remaining"> RemainingKey{};
    static constexpr pravix::TextConstant<"owner"> OwnerKey{};
    static constexpr pravix::TextConstant<"level"> LevelKey{};
    static constexpr pravix::TextConstant<"kinds"> ExtraKindsKey{};
    static constexpr pravix::TextConstant<"rolled"> RolledStatsKey{};

    // The display name, then '+' parts "key:value" of remaining, owner and level, the extra kinds by name
    // and the rolled stats when there are any.
    pravix::String* ToSaveText();
    // A copy of the catalogue's prefab of the first part's name under the player profile, with the other
    // parts read into it; null when the catalogue lacks the name.
    static GameItem* FromSaveText(pravix::String* text);
    // Reads the parts after the first into the item. A part or extra kind that does not read is logged
    // and skipped.
    void ReadSaveParts(pravix::String* text);

    // Draws rollCount stats into rolledStats, each from the stat tables at the item's level moved by a
    // step the roll and the player's luck decide; the level plus step is kept within the tables' 0 to 7.
    void RollStats();
    // -1 for a luck-raised roll up to 30, +1 from 81, else 0.
    static int32_t RollStep(int32_t roll, int32_t luck);

    // The base and rolled stats, and for a member item its stat kinds' values too; a new block each call.
    StatBlock* GetTotalStats();
    // The values of the base and extra stat kinds from level 0, kept until an upgrade resets them; an
    // empty result is rebuilt on each call.
    StatBlock* GetExtraStats();
    void ResetExtraStats();

    // The list colour of the category; a category outside 0 to 5 raises IndexOutOfRangeException.
    TessalyEngine::Color GetKindColor() const;
    bool HasFixedColor() const { return ownerIndex >= 0; }
    // The display colour of the member that holds the item, else of the member type it is made for or
    // the roster place its type names, else grey; a place outside the roster is logged once and grey.
    TessalyEngine::Color GetColor();

    // Checked casts: null passes, another class raises InvalidCastException.
    static MemberItem* AsDerived(pravix::Object* object);
    static KindFourItem* AsKindFourItem(pravix::Object* object);
    static LoadoutItem* AsLoadoutItem(pravix::Object* object);

    PRAVIX_FIELD(kind, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(category, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(sortOrder, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(iconName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(level, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(capacity, pravix::kFieldPublic, int32_t) = 10;
    PRAVIX_FIELD(remaining, pravix::kFieldPublic, int32_t) = 10;
    PRAVIX_FIELD(ownerIndex, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(baseStats, pravix::kFieldPublic, pravix::Ref<StatBlock>);
    PRAVIX_FIELD(baseStatKinds, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(rolledStats, pravix::kFieldPublic, pravix::Ref<StatBlock>);
    PRAVIX_FIELD(extraStatKinds, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(extraStatsCache, pravix::kFieldPublic, pravix::Ref<StatBlock>);
    PRAVIX_FIELD(rollCount, pravix::kFieldPublic, int32_t) = 1;
    // What the shop asks; 0 is not for sale at a price.
    PRAVIX_FIELD(price, pravix::kFieldPublic, int32_t) = 0;
    // Kept out of the shop.
    PRAVIX_FIELD(notForSale, pravix::kFieldPublic, bool) = false;
    // The first campaign stage whose shop sells it.
    PRAVIX_FIELD(unlockStage, pravix::kFieldPublic, int32_t) = 0;
    // Actions a member wearing it gets besides the one its stats grant; may be null.
    PRAVIX_FIELD(grantedActions, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<ActionScriptBase>>>);

private:
    bool m_ColourFaultLogged = false;

    // A member item of the action slot, whose kinds take table B.
    bool IsActionSlotMemberItem() const;
};
} // namespace Game
