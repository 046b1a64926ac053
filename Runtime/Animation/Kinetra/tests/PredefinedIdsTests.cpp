#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "Runtime/Animation/Kinetra/PredefinedIds.h"

using namespace kinetra;

// Reference values from zlib's crc32 of each name's bytes.
TEST(PredefinedIds, IdsAreTheStandardCrcOfTheirNames)
{
    const struct
    {
        uint32_t index;
        const char* name;
        uint32_t crc;
    } cases[] = {{43, "GravityWeight", 0x7d7fbe84u},
                 {0, "T", 0xbe047a60u},
                 {53, "StateTime", 0x878eeeabu},
                 {102, "DynamicCurve", 0xc233c3b4u}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(GetPredefinedId(c.index), c.crc) << c.name;
        EXPECT_STREQ(GetPredefinedIdTable()[c.index].name, c.name);
    }
    EXPECT_EQ(kGravityWeightIdIndex, 43u);
}

TEST(PredefinedIds, ConcurrentFirstCallsShareOneFinishedTable)
{
    const PredefinedId* seen[2] = {};
    uint32_t gravity[2] = {};
    std::thread first(
        [&]
        {
            seen[0] = GetPredefinedIdTable();
            gravity[0] = seen[0][43].id;
        });
    std::thread second(
        [&]
        {
            seen[1] = GetPredefinedIdTable();
            gravity[1] = seen[1][43].id;
        });
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(gravity[0], 0x7d7fbe84u);
    EXPECT_EQ(gravity[1], 0x7d7fbe84u);
}
