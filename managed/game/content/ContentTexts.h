#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// The fixed texts of the content tables: the table, the languages whose columns serve as data sheets and
// the parts of the keys.
class ContentTexts
{
public:
    ContentTexts() = delete;

    static pravix::String* ContentTable() { return pravix::Literal<"Content">(); }
    // The kinds and the sub-entry kinds; the rewards and flags; the numbers and first parameters; the
    // second parameters and counts.
    static pravix::String* DataSheet1() { return pravix::Literal<"af">(); }
    static pravix::String* DataSheet2() { return pravix::Literal<"ar">(); }
    static pravix::String* DataSheet3() { return pravix::Literal<"be">(); }
    static pravix::String* DataSheet4() { return pravix::Literal<"bg">(); }

    // A sub-entry's key is the key prefix, SubEntrySeparator and its number; a goal line's adds
    // GoalSeparator and the goal's number.
    static pravix::String* SubEntrySeparator() { return pravix::Literal<"_part">(); }
    static pravix::String* GoalSeparator() { return pravix::Literal<"_goal">(); }

    static pravix::String* UnknownKindText() { return pravix::Literal<"ConditionRuleFactory: no goal kind named ">(); }
};
} // namespace Game
