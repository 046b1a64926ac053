#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// The fixed texts the content tables are written with: the tables, the languages whose columns serve as
// data sheets, how entry scripts and goals are keyed and the words their cells use. The content in the text
// tables has to use the same texts.
class ContentTexts
{
public:
    ContentTexts() = delete;

    // The table of the entries a slot prepares, and the one of the scripts of entries loaded by name.
    static constexpr pravix::TextConstant<"Content"> ContentTable{};
    static constexpr pravix::TextConstant<"Scripts"> ScriptTable{};
    // Entries loaded by name are prefabs under this resources folder.
    static constexpr pravix::TextConstant<"Entries/"> EntryPathPrefix{};

    // The kinds and the sub-entry kinds; the rewards and flags; the numbers and first parameters; the
    // second parameters and counts. Languages no player reads the game in.
    static constexpr pravix::TextConstant<"af"> DataSheet1{};
    static constexpr pravix::TextConstant<"ar"> DataSheet2{};
    static constexpr pravix::TextConstant<"be"> DataSheet3{};
    static constexpr pravix::TextConstant<"bg"> DataSheet4{};

    // Keys: <prefix>_next and <prefix>_head; a sub-entry's <prefix>_part<s>, its lines' <prefix>_part<s>_line<d>
    // and a goal line's <prefix>_part<s>_goal<g>.
    static constexpr pravix::TextConstant<"_next"> NextSuffix{};
    static constexpr pravix::TextConstant<"_head"> HeadSuffix{};
    static constexpr pravix::TextConstant<"_part"> SubEntrySeparator{};
    static constexpr pravix::TextConstant<"_line"> LineSeparator{};
    static constexpr pravix::TextConstant<"_goal"> GoalSeparator{};

    // A prepared entry's key prefix: EntryKeyStart, numberA, the special middle when flagA or flagB is set
    // (else the plain one), numberB, EntryKeyEnd, namePart. Its head's five cells are the prefix followed
    // by each head suffix.
    static constexpr pravix::TextConstant<"entry"> EntryKeyStart{};
    static constexpr pravix::TextConstant<"_special_"> SpecialKeyMiddle{};
    static constexpr pravix::TextConstant<"_plain_"> PlainKeyMiddle{};
    static constexpr pravix::TextConstant<"_"> EntryKeyEnd{};
    static constexpr pravix::TextConstant<"_head1"> HeadSuffix1{};
    static constexpr pravix::TextConstant<"_head2"> HeadSuffix2{};
    static constexpr pravix::TextConstant<"_head3"> HeadSuffix3{};
    static constexpr pravix::TextConstant<"_head4"> HeadSuffix4{};
    static constexpr pravix::TextConstant<"_head5"> HeadSuffix5{};
    // The sub-entry kinds whose cells set up more: a list of names, a group, a pick of names.
    static const char* NamesSubEntryKind() { return "Escort"; }
    static const char* GroupSubEntryKind() { return "Defence"; }
    static const char* PickSubEntryKind() { return "Collect"; }

    // A line's text cell holding exactly this is a line without words.
    static constexpr pravix::TextConstant<"#blank#"> BlankLine{};
    static constexpr pravix::TextConstant<"true"> TrueWord{};
    // A spec's tag given as this is no tag; a single spec's tag.
    static constexpr pravix::TextConstant<"none"> NoneWord{};
    static constexpr pravix::TextConstant<"default"> DefaultTag{};

    static constexpr pravix::TextConstant<"ConditionRuleFactory: no goal kind named "> UnknownKindText{};
    static constexpr pravix::TextConstant<"ContentDatabase: no sub-entry kind is named \""> UnknownSubEntryKindPrefix{};
    static constexpr pravix::TextConstant<"\"; kind 0 is used"> UnknownSubEntryKindSuffix{};
    static constexpr pravix::TextConstant<"ContentDatabase: raw placements of "> RawPresetLogPrefix{};
    // The popup line's table (named as its kind) and the key prefixes of its texts, each followed by the
    // popup's number.
    static constexpr pravix::TextConstant<"title"> PopupTitlePrefix{};
    static constexpr pravix::TextConstant<"text"> PopupTextPrefix{};
    static constexpr pravix::TextConstant<"optionA"> PopupFirstOptionPrefix{};
    static constexpr pravix::TextConstant<"optionB"> PopupSecondOptionPrefix{};
};
} // namespace Game
