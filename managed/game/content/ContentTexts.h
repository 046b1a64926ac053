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
    static pravix::String* ContentTable() { return pravix::Literal<"Content">(); }
    static pravix::String* ScriptTable() { return pravix::Literal<"Scripts">(); }
    // Entries loaded by name are prefabs under this resources folder.
    static pravix::String* EntryPathPrefix() { return pravix::Literal<"Entries/">(); }

    // The kinds and the sub-entry kinds; the rewards and flags; the numbers and first parameters; the
    // second parameters and counts. Languages no player reads the game in.
    static pravix::String* DataSheet1() { return pravix::Literal<"af">(); }
    static pravix::String* DataSheet2() { return pravix::Literal<"ar">(); }
    static pravix::String* DataSheet3() { return pravix::Literal<"be">(); }
    static pravix::String* DataSheet4() { return pravix::Literal<"bg">(); }

    // Keys: <prefix>_next and <prefix>_head; a sub-entry's <prefix>_part<s>, its lines' <prefix>_part<s>_line<d>
    // and a goal line's <prefix>_part<s>_goal<g>.
    static pravix::String* NextSuffix() { return pravix::Literal<"_next">(); }
    static pravix::String* HeadSuffix() { return pravix::Literal<"_head">(); }
    static pravix::String* SubEntrySeparator() { return pravix::Literal<"_part">(); }
    static pravix::String* LineSeparator() { return pravix::Literal<"_line">(); }
    static pravix::String* GoalSeparator() { return pravix::Literal<"_goal">(); }

    // A prepared entry's key prefix: EntryKeyStart, numberA, the special middle when flagA or flagB is set
    // (else the plain one), numberB, EntryKeyEnd, namePart. Its head's five cells are the prefix followed
    // by each head suffix.
    static pravix::String* EntryKeyStart() { return pravix::Literal<"entry">(); }
    static pravix::String* SpecialKeyMiddle() { return pravix::Literal<"_special_">(); }
    static pravix::String* PlainKeyMiddle() { return pravix::Literal<"_plain_">(); }
    static pravix::String* EntryKeyEnd() { return pravix::Literal<"_">(); }
    static pravix::String* HeadSuffix1() { return pravix::Literal<"_head1">(); }
    static pravix::String* HeadSuffix2() { return pravix::Literal<"_head2">(); }
    static pravix::String* HeadSuffix3() { return pravix::Literal<"_head3">(); }
    static pravix::String* HeadSuffix4() { return pravix::Literal<"_head4">(); }
    static pravix::String* HeadSuffix5() { return pravix::Literal<"_head5">(); }
    // The sub-entry kinds whose cells set up more: a list of names, a group, a pick of names, nothing.
    static const char* NamesSubEntryKind() { return "Escort"; }
    static const char* GroupSubEntryKind() { return "Defence"; }
    static const char* PickSubEntryKind() { return "Collect"; }
    static const char* PlainSubEntryKind() { return "Hold"; }

    // A line's text cell holding exactly this is a line without words.
    static pravix::String* BlankLine() { return pravix::Literal<"#blank#">(); }
    static pravix::String* TrueWord() { return pravix::Literal<"true">(); }
    // A spec's tag given as this is no tag; a single spec's tag.
    static pravix::String* NoneWord() { return pravix::Literal<"none">(); }
    static pravix::String* DefaultTag() { return pravix::Literal<"default">(); }

    static pravix::String* UnknownKindText() { return pravix::Literal<"ConditionRuleFactory: no goal kind named ">(); }
    static pravix::String* UnknownSubEntryKindPrefix()
    {
        return pravix::Literal<"ContentDatabase: no sub-entry kind is named \"">();
    }
    static pravix::String* UnknownSubEntryKindSuffix() { return pravix::Literal<"\"; kind 0 is used">(); }
    static pravix::String* RawPresetLogPrefix() { return pravix::Literal<"ContentDatabase: raw placements of ">(); }
    // The popup line's table (named as its kind) and the key prefixes of its texts, each followed by the
    // popup's number.
    static pravix::String* PopupTitlePrefix() { return pravix::Literal<"title">(); }
    static pravix::String* PopupTextPrefix() { return pravix::Literal<"text">(); }
    static pravix::String* PopupFirstOptionPrefix() { return pravix::Literal<"optionA">(); }
    static pravix::String* PopupSecondOptionPrefix() { return pravix::Literal<"optionB">(); }
};
} // namespace Game
