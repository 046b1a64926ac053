#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/services/TextAssetLoader.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;

using LayoutTables = ServicesTest;

template <class T> std::vector<T> Items(pravix::List<T>* list)
{
    std::vector<T> items;
    for (int32_t i = 0; i < list->Count(); i++)
        items.push_back((*list)[i]);
    return items;
}

std::vector<float> Coordinates(pravix::List<TessalyEngine::Vector2>* points)
{
    std::vector<float> out;
    for (const TessalyEngine::Vector2& point : Items(points))
    {
        out.push_back(point.x);
        out.push_back(point.y);
    }
    return out;
}

// The fixture's resources hold one row of each table.
TEST_F(LayoutTables, TheInstanceReadsBothTablesFromTheResourcesOnce)
{
    TextAssetLoader* loader = TextAssetLoader::Instance();
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(loader));
    EXPECT_EQ(loader, TextAssetLoader::Instance());
    ASSERT_EQ(1, loader->pointSequences->Count());
    PointSequence* wave = loader->pointSequences->Get(Str("wave"));
    EXPECT_EQ((std::vector<int32_t>{3}), Items<int32_t>(wave->ids));
    EXPECT_EQ((std::vector<float>{4, 5}), Coordinates(wave->points));
    ASSERT_EQ(1, loader->placementSequences->Count());
    PlacementSequence* row = loader->placementSequences->Get(Str("row"));
    EXPECT_EQ((std::vector<int32_t>{2}), Items<int32_t>(row->subIds));
    EXPECT_EQ((std::vector<bool>{true}), Items<bool>(row->flags4));
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
}

TEST_F(LayoutTables, PointRowsKeepTheFirstOfEachNameAndSkipCommentsAndEmptyLines)
{
    auto* table = pravix::NewObject<TextAssetLoader::PointTable>();
    ASSERT_TRUE(TextAssetLoader::ReadPointTable(Str("points"),
                                                Str("# name\tcells\r\nwave\t3|4,5\t-1| 2 ,+7|ignored\r\n\r\n"
                                                    "alone\nwave\t9|9,9\n"),
                                                table));
    EXPECT_EQ(2, table->Count());
    PointSequence* wave = table->Get(Str("wave"));
    EXPECT_EQ("wave", wave->name->ToUTF8());
    EXPECT_EQ((std::vector<int32_t>{3, -1}), Items<int32_t>(wave->ids));
    EXPECT_EQ((std::vector<float>{4, 5, 2, 7}), Coordinates(wave->points));
    EXPECT_EQ(0, table->Get(Str("alone"))->ids->Count());
}

TEST_F(LayoutTables, PlacementCellsCarrySubIdsAndFourFlags)
{
    auto* table = pravix::NewObject<TextAssetLoader::PlacementTable>();
    ASSERT_TRUE(TextAssetLoader::ReadPlacementTable(
        Str("placements"), Str("row\t7:2|1,1|TRUE|false|x|true\t8|0,3|true|true|true|false"), table));
    PlacementSequence* row = table->Get(Str("row"));
    EXPECT_EQ((std::vector<int32_t>{7, 8}), Items<int32_t>(row->ids));
    EXPECT_EQ((std::vector<int32_t>{2, -1}), Items<int32_t>(row->subIds));
    EXPECT_EQ((std::vector<float>{1, 1, 0, 3}), Coordinates(row->points));
    EXPECT_EQ((std::vector<bool>{true, true}), Items<bool>(row->flags1));
    EXPECT_EQ((std::vector<bool>{false, true}), Items<bool>(row->flags2));
    EXPECT_EQ((std::vector<bool>{false, true}), Items<bool>(row->flags3));
    EXPECT_EQ((std::vector<bool>{true, false}), Items<bool>(row->flags4));
}

TEST_F(LayoutTables, AMalformedCellStopsTheTableWithItsNameAndLine)
{
    struct Case
    {
        bool placement;
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {false, "first\t1|1,1\nbad\t3|4\nlater\t1|1,1", "Layout table points, line 2: the cell has too few parts"},
        {false, "first\t1|1,1\nbad\tx|4,5\nlater\t1|1,1",
         "Layout table points, line 2: Input string was not in a correct format."},
        {true, "first\t1|1,1|t|t|t|t\nbad\t7|1,1|true|true|true\nlater\t1|1,1|t|t|t|t",
         "Layout table placements, line 2: the cell has too few parts"},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        ExpectLoggedLine(c.logged);
        auto* points = pravix::NewObject<TextAssetLoader::PointTable>();
        auto* placements = pravix::NewObject<TextAssetLoader::PlacementTable>();
        const bool read = c.placement ? TextAssetLoader::ReadPlacementTable(Str("placements"), Str(c.text), placements)
                                      : TextAssetLoader::ReadPointTable(Str("points"), Str(c.text), points);
        EXPECT_FALSE(read) << c.text;
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
        EXPECT_EQ(1, c.placement ? placements->Count() : points->Count()) << "only the rows before the bad one";
    }
}
} // namespace
} // namespace Game
