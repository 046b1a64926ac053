#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/StringView.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenericCallback.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/core/tests/GameCoreTestWorld.h"

namespace Game
{
// Records the forwarded effect calls, as a unit's resolver takes them.
class EffectRecorder : public pravix::Object
{
    PRAVIX_OBJECT(EffectRecorder, pravix::Object)
public:
    EffectRecorder() = default;

    template <class T> pravix::Object* AddEffect(int32_t phase, int32_t turns, bool flag)
    {
        lastPhase = phase;
        lastTurns = turns;
        lastFlag = flag;
        return this;
    }

    void Take(pravix::String* value) { taken = value; }

    int32_t lastPhase = 0;
    int32_t lastTurns = 0;
    bool lastFlag = false;
    pravix::Ref<pravix::String> taken;
};
} // namespace Game

GAME_CLASS(EffectRecorder, pravix::Object) {}

namespace Game
{
namespace
{
using pravix::Ref;
using pravix::String;

TEST_F(GameCoreTest, PopLastTakesTheLastAndRaisesOnAnEmptyList)
{
    auto list = pravix::New<pravix::List<int32_t>>();
    list->Add(4);
    EXPECT_EQ(GameGenerics::PopLast(list), 4);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_THROW(GameGenerics::PopLast(list), pravix::ArgumentOutOfRangeException*);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_THROW(GameGenerics::PopLast(Ref<pravix::List<int32_t>>()), pravix::NullReferenceException*);
}

TEST_F(GameCoreTest, RequireNotNullPassesValuesAndNamesTheMissingOne)
{
    String* value = pravix::Literal<"kept">();
    EXPECT_EQ(GameGenerics::RequireNotNull(value), value);
    EXPECT_EQ(GameGenerics::RequireNotNullNamed(value, pravix::Literal<"slot">()), value);
    try
    {
        GameGenerics::RequireNotNull<String>(nullptr);
        ADD_FAILURE() << "no exception";
    }
    catch (pravix::ArgumentNullException* error)
    {
        EXPECT_EQ(error->GetParamName(), nullptr);
    }
    try
    {
        GameGenerics::RequireNotNullNamed<String>(nullptr, pravix::Literal<"slot">());
        ADD_FAILURE() << "no exception";
    }
    catch (pravix::ArgumentNullException* error)
    {
        EXPECT_EQ(error->GetParamName()->View(), u"slot");
    }
}

TEST_F(GameCoreTest, ForwardersFixTheFlagAndPassTheRestUnchanged)
{
    auto recorder = pravix::New<EffectRecorder>();
    EXPECT_EQ(GameGenerics::ForwardCallTrue<String>(recorder.Get(), 3, -7), recorder.Get());
    EXPECT_EQ(recorder->lastPhase, 3);
    EXPECT_EQ(recorder->lastTurns, -7);
    EXPECT_TRUE(recorder->lastFlag);
    GameGenerics::ForwardCallFalse<String>(recorder.Get(), 1, 2);
    EXPECT_FALSE(recorder->lastFlag);
    EXPECT_THROW(GameGenerics::ForwardCallFalse<String>(static_cast<EffectRecorder*>(nullptr), 1, 2),
                 pravix::NullReferenceException*);
}

TEST_F(GameCoreTest, CallbackCallsTheBoundMethodOrTheFreeFunction)
{
    static String* s_Free = nullptr;
    auto recorder = pravix::New<EffectRecorder>();
    auto bound = GameGenericCallback<String>::Create(recorder.Get(), &EffectRecorder::Take);
    bound->Invoke(pravix::Literal<"widget">());
    EXPECT_EQ(recorder->taken.Get(), pravix::Literal<"widget">());
    auto free = GameGenericCallback<String>::Create([](String* value) { s_Free = value; });
    free->Invoke(pravix::Literal<"panel">());
    EXPECT_EQ(s_Free, pravix::Literal<"panel">());
}
} // namespace
} // namespace Game
