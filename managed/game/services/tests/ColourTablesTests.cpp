#include <gtest/gtest.h>

#include "Platform/Pravix/Exceptions.h"
#include "managed/game/services/ColourTables.h"

namespace Game
{
namespace
{
void ExpectColour(TessalyEngine::Color colour, float r, float g, float b, int32_t index)
{
    EXPECT_EQ(colour.r, r) << index;
    EXPECT_EQ(colour.g, g) << index;
    EXPECT_EQ(colour.b, b) << index;
    EXPECT_EQ(colour.a, 1.0f) << index;
}

TEST(ColourTables, TheRosterAndItemColoursAreExactAndTheirEndsRaise)
{
    const float roster[][3] = {
        {0.84f, 0.17f, 0.13f}, {0.96f, 0.32f, 0.72f}, {1.0f, 0.73f, 0.89f}, {0.9f, 0.9f, 0.9f},    {0.92f, 0.8f, 0.12f},
        {0.53f, 0.64f, 0.7f},  {0.92f, 0.54f, 0.07f}, {0.56f, 0.3f, 0.12f}, {0.28f, 0.28f, 0.28f}, {0.07f, 0.7f, 0.07f},
        {0.05f, 0.75f, 0.6f},  {0.15f, 0.83f, 0.94f}, {0.25f, 0.5f, 0.85f}, {0.65f, 0.21f, 0.78f},
    };
    for (int32_t i = 0; i < ColourTables::kMemberColourCount; i++)
        ExpectColour(ColourTables::MemberColour(i), roster[i][0], roster[i][1], roster[i][2], i);
    const float items[][3] = {
        {0.8f, 0.8f, 0.8f},   {0.0f, 0.7f, 0.31f},  {0.07f, 0.4f, 1.0f},
        {0.85f, 0.0f, 0.78f}, {1.0f, 0.76f, 0.07f}, {0.1f, 0.1f, 0.1f},
    };
    for (int32_t i = 0; i < ColourTables::kItemCategoryCount; i++)
        ExpectColour(ColourTables::ItemCategoryColour(i), items[i][0], items[i][1], items[i][2], i);
    EXPECT_THROW(ColourTables::MemberColour(14), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(ColourTables::MemberColour(-1), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(ColourTables::ItemCategoryColour(6), pravix::IndexOutOfRangeException*);
}
} // namespace
} // namespace Game
