#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "managed/game/services/StatBlock.h"

namespace Game
{
// The values an item stat kind adds at quality levels 0 to 7: table A for ordinary items, table B for the
// member items of the action slot. Each table is built on its first request and kept for the run.
class ItemStatTables
{
public:
    using Table = pravix::Dictionary<int32_t, pravix::Ref<pravix::List<int32_t>>>;

    ItemStatTables() = delete;

    static Table* GetTableA();
    static Table* GetTableB();

    // A new block with every kind's value added to its field, the first kind at startLevel and each next one
    // a level higher; levels past a row's end take its last value. Kinds without a field only take a level.
    static StatBlock* BuildStats(pravix::List<int32_t>* kinds, bool useTableB, int32_t startLevel);

private:
    static inline pravix::Ref<Table> s_TableA;
    static inline pravix::Ref<Table> s_TableB;
};
} // namespace Game
