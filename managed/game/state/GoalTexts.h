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
    static constexpr pravix::TextConstant<"General"> GoalTable{};
    static constexpr pravix::TextConstant<"goal."> DescriptionPrefix{};
    static constexpr pravix::TextConstant<"Members"> UnitNameTable{};
    static constexpr pravix::TextConstant<"Definitions"> UnitTypeTable{};
    static constexpr pravix::TextConstant<"Items"> CollectibleTable{};

    static constexpr pravix::TextConstant<"{n}"> NumberPlaceholder{};
    static constexpr pravix::TextConstant<"{item}"> ItemPlaceholder{};
    static constexpr pravix::TextConstant<"{subject}"> SubjectPlaceholder{};
    static constexpr pravix::TextConstant<"{player}"> PlayerPlaceholder{};
    static constexpr pravix::TextConstant<"{type}"> TypePlaceholder{};
    static constexpr pravix::TextConstant<"{kind}"> KindPlaceholder{};
    static constexpr pravix::TextConstant<"{limit}"> LimitPlaceholder{};
    static constexpr pravix::TextConstant<"{marked}"> MarkedTypePlaceholder{};
    static constexpr pravix::TextConstant<"{action}"> ActionPlaceholder{};

    static constexpr pravix::TextConstant<"  "> Separator{};
    static constexpr pravix::TextConstant<"/"> Divider{};
    static constexpr pravix::TextConstant<" rounds left"> RoundsLeftSuffix{};
    static constexpr pravix::TextConstant<"goal.metThisRound"> MetThisRoundKey{};
    static constexpr pravix::TextConstant<"goal.notMetThisRound"> NotMetThisRoundKey{};
    static constexpr pravix::TextConstant<"goal.unitWord"> UnitWordKey{};

    static constexpr pravix::TextConstant<"GoalComplete"> CompletionSound{};
    static constexpr pravix::TextConstant<"goal.completedNotice"> NoticeKey{};
    static constexpr pravix::TextConstant<"General"> NoticeTable{};
    static constexpr pravix::TextConstant<"goalMet."> FlagPrefix{};

    // A localised subject is SubjectPrefix + the lower-cased subject in the unit-name table.
    static constexpr pravix::TextConstant<"unit."> SubjectPrefix{};
    // A unit type's name is TypePrefix + the type number (+ PluralSuffix) in the unit-type table.
    static constexpr pravix::TextConstant<"unitType."> TypePrefix{};
    static constexpr pravix::TextConstant<".plural"> PluralSuffix{};
    // A collectible's name is CollectiblePrefix + the subject (+ PluralSuffix) in the collectible table.
    static constexpr pravix::TextConstant<"collectible."> CollectiblePrefix{};
    // The unit kinds with a display name, and the prefix of their keys in the unit-name table.
    static constexpr const char* kUnitKinds[] = {"knight", "archer", "healer", "scout", "smith",
                                                 "mage",   "brute",  "rogue",  "golem", "wisp"};
    static constexpr pravix::TextConstant<"unitKind."> UnitKindKeyPrefix{};
};
} // namespace Game
