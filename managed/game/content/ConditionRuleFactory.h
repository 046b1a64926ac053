#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
class ConditionRule;

// Makes the stage goals of a content entry from the goal lines of the content table: a line's kind names
// the goal's class, its parameters and reward come from the data sheets. Main thread only: it switches
// the language manager between the data sheets while it reads.
class ConditionRuleFactory
{
public:
    ConditionRuleFactory() = delete;

    using GoalList = pravix::List<pravix::Ref<ConditionRule>>;

    // The goal line's key of goal number goal (from 1) of sub-entry number subEntry (from 1).
    static pravix::String* GoalKey(pravix::String* keyPrefix, int32_t subEntry, int32_t goal);
    // The goals of the sub-entry's lines, up to the first line without a kind; the language is the
    // player's saved one afterwards, whatever a line held.
    static GoalList* ReadGoals(pravix::String* keyPrefix, int32_t subEntry);
    // The goal of the kind with its parameters read from the goal line of the key in the third and fourth
    // data sheets; a kind of no goal class logs an error and gives a plain goal. The key and reward are
    // the caller's.
    static ConditionRule* MakeGoal(pravix::String* kind, pravix::String* goalKey);
};
} // namespace Game
