#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// Which entries the player has completed in the current stage, kept in the game-data store per stage.
class ContentDatabase
{
public:
    ContentDatabase() = delete;

    using NameList = pravix::List<pravix::Ref<pravix::String>>;

    static pravix::String* CompletedEntriesKey(int32_t stageIndex);
    // The completed entries' names of the current stage, in completion order; made empty on first use.
    static NameList* CompletedEntries();
    // Replaces the list by the current stage's stored one without its blank names; the number dropped.
    static int32_t LoadCompletedEntries();

private:
    static inline pravix::Ref<NameList> s_CompletedEntries;
};
} // namespace Game
