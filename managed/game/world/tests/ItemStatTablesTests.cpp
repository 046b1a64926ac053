#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/ItemStatTables.h"

namespace Game
{
namespace
{
pravix::List<int32_t>* Kinds(std::initializer_list<int32_t> kinds)
{
    auto* list = pravix::NewObject<pravix::List<int32_t>>();
    for (int32_t kind : kinds)
        list->Add(kind);
    return list;
}

TEST(ItemStatTables, KindsAddTheirLevelsValueToTheirField)
{
    GameTestWorld world;
    struct Case
    {
        std::initializer_list<int32_t> kinds;
        bool tableB;
        int32_t startLevel;
        const char* saved;
    };
    const Case cases[] = {
        {{0, 0, 0}, false, 0, "pointsA@27,"},
        {{1}, false, 0, ""},
        {{1}, true, 0, "actionPower@0.16,"},
        {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, false, 0, "pointsB@447,"},
        {{3, 9, 10, 0}, true, 0, "pointsA@16,"},
        {{2, 5, 6, 7, 8, 11, 12, 13, 14},
         false,
         0,
         "pointsC@3,rateA@0.06,rateB@0.07,rateC@0.05,pointsD@6,extra06@2,"
         "extra07@2,pointsH@4,"},
        {{13, 12}, true, 6, "extra07@2,extra10@2,"},
        {{0}, true, 9, "pointsA@24,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.saved, ItemStatTables::BuildStats(Kinds(c.kinds), c.tableB, c.startLevel)->ToText()->ToUTF8())
            << c.saved;
}

TEST(ItemStatTables, EachTableIsBuiltOnce)
{
    GameTestWorld world;
    EXPECT_EQ(ItemStatTables::GetTableA(), ItemStatTables::GetTableA());
    EXPECT_EQ(ItemStatTables::GetTableB(), ItemStatTables::GetTableB());
    EXPECT_NE(ItemStatTables::GetTableA(), ItemStatTables::GetTableB());
    EXPECT_EQ(11, ItemStatTables::GetTableA()->Count());
    EXPECT_EQ(13, ItemStatTables::GetTableB()->Count());
}
} // namespace
} // namespace Game
