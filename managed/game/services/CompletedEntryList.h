#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// Which entries the player has completed in the current stage, by name, kept in the game-data store per
// stage: what the profile counts and the stage progress clears, below the content that reads the entries.
class CompletedEntryList
{
public:
    CompletedEntryList() = delete;

    using NameList = pravix::List<pravix::Ref<pravix::String>>;

    static pravix::String* CompletedEntriesKey(int32_t stageIndex);
    // The completed entries' names of the current stage, in completion order; made empty on first use.
    static NameList* CompletedEntries();
    // Replaces the list by the current stage's stored one without its blank names; the number dropped.
    static int32_t LoadCompletedEntries();
    static void SaveCompletedEntries();

private:
    static inline pravix::Ref<NameList> s_CompletedEntries;
};
} // namespace Game
