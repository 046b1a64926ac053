#include <gtest/gtest.h>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Exceptions.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Canvas.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenMessage.h"

namespace
{
using Game::TweenEngine;
using pravix::Object;
using pravix::Ref;

pravix::Array<Ref<Object>>* Elements(std::initializer_list<Object*> values)
{
    auto* elements = pravix::Array<Ref<Object>>::New(static_cast<int64_t>(values.size()));
    int32_t i = 0;
    for (Object* value : values)
        elements->Data()[i++] = value;
    return elements;
}

pravix::Class* TypeAt(pravix::Hashtable* table, const char* key)
{
    Object* value = table->GetItem(pravix::Str(key));
    return value != nullptr ? value->GetClass() : nullptr;
}

class TweenArgsTest : public testing::Test
{
protected:
    GameTestWorld world;
};

TEST_F(TweenArgsTest, NumbersBecomeFloatsInBothTablesWhileWiderIntegersAndOtherValuesPass)
{
    pravix::String* text = pravix::Str("text");
    pravix::Hashtable* given = TweenEngine::MakeArgs(
        Elements({pravix::Str("k1"), pravix::BoxValue<int32_t>(2), pravix::Str("k2"), pravix::BoxValue(0.5),
                  pravix::Str("k3"), pravix::BoxValue<int64_t>(7), pravix::Str("k4"),
                  pravix::BoxValue(TessalyEngine::kRenderModeScreenSpaceCamera), pravix::Str("k5"), text}));
    ASSERT_NE(given, nullptr);
    pravix::Hashtable* normalized = TweenEngine::NormalizeArgs(given);
    for (pravix::Hashtable* table : {given, normalized})
    {
        ASSERT_EQ(TypeAt(table, "k1"), pravix::ClassOf<float>());
        EXPECT_EQ(pravix::Unbox<float>(table->GetItem(pravix::Str("k1"))), 2.0f);
        ASSERT_EQ(TypeAt(table, "k2"), pravix::ClassOf<float>());
        EXPECT_EQ(pravix::Unbox<float>(table->GetItem(pravix::Str("k2"))), 0.5f);
        EXPECT_EQ(TypeAt(table, "k3"), pravix::ClassOf<int64_t>());
        EXPECT_EQ(TypeAt(table, "k4"), pravix::ClassOf<TessalyEngine::RenderMode>());
        EXPECT_EQ(table->GetItem(pravix::Str("k5")), text) << "the same object";
    }
    EXPECT_NE(given, normalized);
}

TEST_F(TweenArgsTest, KeysAreFoundLowerCaseWhileTheCallersTableKeepsItsOwn)
{
    pravix::String* linear = pravix::Str("Linear");
    pravix::Hashtable* given = TweenEngine::MakeArgs(
        Elements({pravix::Str("EaseCode"), linear, pravix::Str("DÉLAI"), pravix::BoxValue(1.0f)}));
    pravix::Hashtable* normalized = TweenEngine::NormalizeArgs(given);
    EXPECT_EQ(normalized->GetItem(pravix::Str("easecode")), linear);
    EXPECT_TRUE(normalized->Contains(pravix::Str("délai")));
    EXPECT_FALSE(normalized->Contains(pravix::Str("EaseCode")));
    EXPECT_TRUE(given->Contains(pravix::Str("EaseCode")));
    EXPECT_FALSE(given->Contains(pravix::Str("easecode")));
}

TEST_F(TweenArgsTest, AnOddCountLogsAndAnswersNullAndARepeatedKeyRaises)
{
    ExpectLoggedLine("Tween arguments come in key and value pairs: an odd number of elements was given.");
    for (int32_t count : {3, 1})
    {
        LogCapture log;
        pravix::Array<Ref<Object>>* elements =
            count == 3 ? Elements({pravix::Str("a"), pravix::BoxValue(1.0f), pravix::Str("b")})
                       : Elements({pravix::Str("a")});
        EXPECT_EQ(TweenEngine::MakeArgs(elements), nullptr) << count;
        EXPECT_EQ(log.Count(Game::TweenMessage::OddArgumentCount()->ToUTF8()), 1) << count;
    }
    EXPECT_EQ(TweenEngine::MakeArgs(Elements({}))->GetCount(), 0);
    EXPECT_THROW(TweenEngine::MakeArgs(
                     Elements({pravix::Str("a"), pravix::BoxValue(1.0f), pravix::Str("a"), pravix::BoxValue(2.0f)})),
                 pravix::ArgumentException*);
    pravix::Hashtable* caseTwins = TweenEngine::MakeArgs(
        Elements({pravix::Str("Delay"), pravix::BoxValue(1), pravix::Str("delay"), pravix::BoxValue(2.0f)}));
    EXPECT_THROW(TweenEngine::NormalizeArgs(caseTwins), pravix::ArgumentException*);
    EXPECT_THROW(TweenEngine::NormalizeArgs(TweenEngine::MakeArgs(Elements({pravix::Str("a"), nullptr}))),
                 pravix::NullReferenceException*);
}

TEST_F(TweenArgsTest, TweenIdsAreVersionFourIdentifiersOfThirtySixCharacters)
{
    const std::string first = TweenEngine::NewTweenId()->ToUTF8();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(first[14], '4');
    EXPECT_NE(first, TweenEngine::NewTweenId()->ToUTF8());
}
} // namespace
