#pragma once
#include <cstdint>
#include <initializer_list>

#include "Platform/Pravix/String.h"

namespace Game
{
// The fixed texts of the stage goals: the tables their texts come from, the keys, the placeholders the
// kinds replace and the pieces progress lines are built from.
class GoalTexts
{
public:
    GoalTexts() = delete;

    // Descriptions, the notice and the status and unit-word keys.
    static pravix::String* GoalTable() { return pravix::Literal<"General">(); }
    static pravix::String* DescriptionPrefix() { return pravix::Literal<"goal.">(); }
    static pravix::String* UnitNameTable() { return pravix::Literal<"Members">(); }
    static pravix::String* UnitTypeTable() { return pravix::Literal<"Definitions">(); }
    static pravix::String* CollectibleTable() { return pravix::Literal<"Items">(); }

    static pravix::String* NumberPlaceholder() { return pravix::Literal<"{n}">(); }
    static pravix::String* ItemPlaceholder() { return pravix::Literal<"{item}">(); }
    static pravix::String* SubjectPlaceholder() { return pravix::Literal<"{subject}">(); }
    static pravix::String* PlayerPlaceholder() { return pravix::Literal<"{player}">(); }
    static pravix::String* TypePlaceholder() { return pravix::Literal<"{type}">(); }
    static pravix::String* KindPlaceholder() { return pravix::Literal<"{kind}">(); }
    static pravix::String* LimitPlaceholder() { return pravix::Literal<"{limit}">(); }
    static pravix::String* MarkedTypePlaceholder() { return pravix::Literal<"{marked}">(); }
    static pravix::String* ActionPlaceholder() { return pravix::Literal<"{action}">(); }

    static pravix::String* Separator() { return pravix::Literal<"  ">(); }
    static pravix::String* Divider() { return pravix::Literal<"/">(); }
    static pravix::String* RoundsLeftSuffix() { return pravix::Literal<" rounds left">(); }
    static pravix::String* MetThisRoundKey() { return pravix::Literal<"goal.metThisRound">(); }
    static pravix::String* NotMetThisRoundKey() { return pravix::Literal<"goal.notMetThisRound">(); }
    static pravix::String* UnitWordKey() { return pravix::Literal<"goal.unitWord">(); }

    static pravix::String* CompletionSound() { return pravix::Literal<"GoalComplete">(); }
    static pravix::String* NoticeKey() { return pravix::Literal<"goal.completedNotice">(); }
    static pravix::String* NoticeTable() { return pravix::Literal<"General">(); }
    static pravix::String* FlagPrefix() { return pravix::Literal<"goalMet.">(); }

    // A localised subject is SubjectPrefix + the lower-cased subject in the unit-name table.
    static pravix::String* SubjectPrefix() { return pravix::Literal<"unit.">(); }
    // A unit type's name is TypePrefix + the type number (+ PluralSuffix) in the unit-type table.
    static pravix::String* TypePrefix() { return pravix::Literal<"unitType.">(); }
    static pravix::String* PluralSuffix() { return pravix::Literal<".plural">(); }
    // A collectible's name is CollectiblePrefix + the subject (+ PluralSuffix) in the collectible table.
    static pravix::String* CollectiblePrefix() { return pravix::Literal<"collectible.">(); }
    // The unit kinds with a display name, and the prefix of their keys in the unit-name table.
    static constexpr const char* kUnitKinds[] = {"knight", "archer", "healer", "scout", "smith",
                                                 "mage",   "brute",  "rogue",  "golem", "wisp"};
    static pravix::String* UnitKindKeyPrefix() { return pravix::Literal<"unitKind.">(); }
};
} // namespace Game
