#pragma once
#include <cstdint>

#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
class ConditionRule;
class ContentEntry;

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

    using EntryMap = pravix::Dictionary<int32_t, pravix::Ref<ContentEntry>>;
    // Fills every entry from the content table in the map's order: its key prefix, head, sub-entry
    // kinds, goals and set-ups, then its script; the same map. Preparing an entry again replaces what it
    // held. A count, set-up value or pair that is not a number stops with FormatException, a set-up with
    // too few values with IndexOutOfRangeException and a repeated pair key with ArgumentException;
    // entries before keep what they got, and the language is the player's saved one after every load.
    static EntryMap* PrepareEntries(EntryMap* entries);
};
} // namespace Game
