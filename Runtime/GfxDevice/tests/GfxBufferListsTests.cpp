#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/GfxBufferLists.h"

namespace
{
using List = std::vector<GfxBuffer*>;
}

TEST(GfxBufferLists, BuffersMoveToTheFrontOfTheirTargetsList)
{
    GfxBuffer a, b, c, index;
    index.target = kGfxBufferTargetIndex;
    GfxBufferLists lists;
    for (GfxBuffer* buffer : {&a, &b, &c, &index})
        lists.Link(buffer);
    EXPECT_EQ(lists.Linked(kGfxBufferTargetVertex), (List{&c, &b, &a}));
    EXPECT_EQ(lists.Linked(kGfxBufferTargetIndex), (List{&index}));

    lists.Link(&c);
    EXPECT_EQ(lists.Linked(kGfxBufferTargetVertex), (List{&c, &b, &a}));
    lists.Link(&a);
    EXPECT_EQ(lists.Linked(kGfxBufferTargetVertex), (List{&a, &c, &b}));
    lists.Unlink(&c);
    EXPECT_FALSE(c.IsLinked());
    EXPECT_EQ(lists.Linked(kGfxBufferTargetVertex), (List{&a, &b}));
    lists.Unlink(&c);
    lists.Unlink(&b);
    EXPECT_EQ(lists.Linked(kGfxBufferTargetVertex), (List{&a}));
    lists.Unlink(&index);
    EXPECT_TRUE(lists.Linked(kGfxBufferTargetIndex).empty());
    lists.Unlink(&a);
    EXPECT_TRUE(lists.Linked(kGfxBufferTargetVertex).empty());
}

// A buffer whose target changed after linking still leaves the list it sits in.
TEST(GfxBufferLists, ABufferLeavesTheListItSitsInWhateverItsTargetSaysNow)
{
    GfxBuffer vertex, index;
    index.target = kGfxBufferTargetIndex;
    GfxBufferLists lists;
    lists.Link(&vertex);
    lists.Link(&index);
    index.target = kGfxBufferTargetVertex;
    lists.Unlink(&index);
    EXPECT_TRUE(lists.Linked(kGfxBufferTargetIndex).empty());
    EXPECT_EQ(lists.Linked(kGfxBufferTargetVertex), (List{&vertex}));
}

TEST(GfxBufferLists, TheListsLetGoOfTheirBuffersAtTheEnd)
{
    GfxBuffer buffer;
    {
        GfxBufferLists lists;
        lists.Link(&buffer);
        EXPECT_TRUE(buffer.IsLinked());
    }
    EXPECT_FALSE(buffer.IsLinked());
}
