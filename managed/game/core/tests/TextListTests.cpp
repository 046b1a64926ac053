#include <gtest/gtest.h>

#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/core/TextByIndex.h"
#include "managed/game/core/tests/GameCoreTestWorld.h"

namespace Game
{
namespace
{
using TextListTest = GameCoreTest;

TEST_F(TextListTest, AnIndexOutsideTheListGivesTheFallbackAndOneInsideItsText)
{
    pravix::String* head = pravix::Literal<"Head">();
    pravix::String* body = pravix::Literal<"Body">();
    pravix::String* other = pravix::Literal<"Other">();
    const struct
    {
        int32_t index;
        pravix::String* expected;
    } cases[] = {{-1, other}, {0, head}, {1, body}, {2, other}, {INT32_MIN, other}, {INT32_MAX, other}};
    for (const auto& c : cases)
        EXPECT_EQ(TextByIndex(c.index, {head, body}, other), c.expected) << c.index;
    EXPECT_EQ(TextByIndex(2, {head, body}), nullptr);
    EXPECT_EQ(TextByIndex(0, {}), nullptr);
}

TEST_F(TextListTest, AnArrayHoldsTheTextsInTheirOrderNullsIncluded)
{
    auto* texts = TextArray({pravix::Literal<"yes">(), nullptr, pravix::Literal<"cancel">()});
    ASSERT_EQ(texts->Length(), 3);
    EXPECT_EQ(texts->Data()[0].Get(), pravix::Literal<"yes">());
    EXPECT_EQ(texts->Data()[1].Get(), nullptr);
    EXPECT_EQ(texts->Data()[2].Get(), pravix::Literal<"cancel">());
    EXPECT_EQ(TextArray({})->Length(), 0);
}
} // namespace
} // namespace Game
