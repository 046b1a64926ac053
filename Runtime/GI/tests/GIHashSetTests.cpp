#include <gtest/gtest.h>

#include "Runtime/GI/GIHashSet.h"

namespace
{
Hash128 Key(uint8_t first, uint8_t ninth = 0)
{
    Hash128 key;
    key.bytes[0] = first;
    key.bytes[8] = ninth;
    return key;
}

TEST(GIHashSetTest, KeyInsertedTwiceHashesAsOnce)
{
    GIHashSet<GIHashKeyInstance> twice, once;
    twice.Insert({Key(1), 10});
    twice.Insert({Key(1), 11});
    once.Insert({Key(1), 12});
    EXPECT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice.GetContentHash(), once.GetContentHash()) << "values do not enter the hash";
    EXPECT_NE(once.GetContentHash(), Hash128());
}

TEST(GIHashSetTest, ContentHashIsTheSortedKeysChainedAndFollowsChanges)
{
    GIHashSet<GIHashKey> set;
    EXPECT_EQ(set.GetContentHash(), Hash128()) << "empty";
    set.Insert({Key(0, 2)});
    set.Insert({Key(1, 0)});
    set.Insert({Key(0, 1)});
    GIHashChain expected;
    // The first word compares first: (0, 1) < (0, 2) < (1, 0) as words read little-endian.
    expected.Add(Key(0, 1));
    expected.Add(Key(0, 2));
    expected.Add(Key(1, 0));
    EXPECT_EQ(set.GetContentHash(), expected.Get());

    set.Erase(Key(0, 1));
    EXPECT_EQ(set.Find(Key(0, 1)), set.end());
    ASSERT_NE(set.Find(Key(1, 0)), set.end());
    GIHashChain afterErase;
    afterErase.Add(Key(0, 2));
    afterErase.Add(Key(1, 0));
    EXPECT_EQ(set.GetContentHash(), afterErase.Get());
    set.Erase(Key(9));
    EXPECT_EQ(set.size(), 2u);
}

TEST(GIHashSetTest, FindKeepsTheValueOfItsKey)
{
    GIHashSet<GIHashKeyGuid> set;
    Hash128 guid = Key(7);
    set.Insert({Key(3), Hash128()});
    set.Insert({Key(2), guid});
    ASSERT_NE(set.Find(Key(2)), set.end());
    EXPECT_EQ(set.Find(Key(2))->m_Guid, guid);
    EXPECT_EQ(set.Find(Key(4)), set.end());
}
} // namespace
