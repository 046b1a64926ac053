#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GridUnit;

// The battle scene's unit lists, read once from the text tables: the listed units' resource names (a
// name's index is the unit's content index), a second group's names and the flagged content indices; and
// the listed units spawned so far, which the hub's tests and goals treat specially. Made on an object of
// its own when the scene has none. Main thread only.
class GameContentLists : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GameContentLists, TessalyEngine::PravixBehaviour)
public:
    GameContentLists();

    static pravix::String* ObjectName() { return pravix::Literal<"GameContentLists">(); }
    // The lists are read in the identifier language; a flag column is the same key in the flag language.
    static pravix::String* IdentifierLanguage() { return pravix::Literal<"eu">(); }
    static pravix::String* FlagLanguage() { return pravix::Literal<"fo">(); }
    static pravix::String* UnitTable() { return pravix::Literal<"Units">(); }
    static pravix::String* UnitKeyPrefix() { return pravix::Literal<"unit">(); }
    static pravix::String* SecondKeyPrefix() { return pravix::Literal<"ally">(); }
    static pravix::String* OffText() { return pravix::Literal<"off">(); }
    // The data store's int that swaps two of the second group's names.
    static pravix::String* SwapModeKey() { return pravix::Literal<"unitListMode">(); }
    static pravix::String* UnloadedTableText()
    {
        return pravix::Literal<"GameContentLists: no unit list without the text table ">();
    }

    // The scene's lists; made, and read from the tables, when there are none.
    static GameContentLists* Instance();
    PRAVIX_MESSAGE(void, Start);

    // The last spawned listed unit; an empty list is an index failure.
    GridUnit* GetLastSpawned();
    // A random spawned unit of the content index, of the object name, or the unit itself; none when none is.
    GridUnit* PickSpawnedByKind(int32_t kind);
    GridUnit* PickSpawnedByName(pravix::String* name);
    GridUnit* PickSpawned(GridUnit* unit);
    // The flag column's text, lower-cased, is the off text.
    static bool IsFlagOff(pravix::String* text);

    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> secondNames;
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> unitNames;
    pravix::Ref<pravix::List<int32_t>> flaggedIndices;
    // In spawn order.
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> markedUnits;

private:
    // Reads the lists, then goes back to the player's language.
    void ReadLists();
    template <class Matches> GridUnit* PickSpawnedWhere(Matches matches);
    static inline pravix::Ref<GameContentLists> instance;
};
} // namespace Game
