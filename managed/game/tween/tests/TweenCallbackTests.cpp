#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/tests/TweenTestSupport.h"

namespace Game
{
// Counts the tween messages it receives and keeps the last argument.
class TweenListener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TweenListener, TessalyEngine::PravixBehaviour)
public:
    TweenListener() = default;
    PRAVIX_MESSAGE(void, Progressed, pravix::Object* value)
    {
        calls++;
        last = value;
    }
    PRAVIX_MESSAGE(void, Finished, pravix::Object* value)
    {
        finished++;
        last = value;
    }
    int32_t calls = 0;
    int32_t finished = 0;
    pravix::Ref<pravix::Object> last;
};
} // namespace Game

GAME_CLASS(TweenListener, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
class TweenCallbackTest : public TweenTest
{
};

TEST_F(TweenCallbackTest, MessageCallbacksGoToTheirReceiverWithTheirArgument)
{
    TessalyEngine::GameObject* counter = Make("Counter");
    TessalyEngine::GameObject* listenerObject = Make("Listener");
    TweenListener* listener = listenerObject->AddComponent<TweenListener>();
    pravix::String* token = pravix::Str("done");
    TweenEngine::TweenValue(
        counter, Args({pravix::Str("from"), Num(0), pravix::Str("to"), Num(4), pravix::Str("duration"), Num(0.1f),
                       pravix::Str("onupdate"), pravix::Str("Progressed"), pravix::Str("onupdatetarget"),
                       listenerObject, pravix::Str("oncomplete"), pravix::Str("Finished"),
                       pravix::Str("oncompletetarget"), listenerObject, pravix::Str("oncompleteparams"), token}));
    ASSERT_TRUE(world.StepUntil([&] { return listener->finished > 0; }, 100));
    EXPECT_GE(listener->calls, 5);
    EXPECT_EQ(listener->finished, 1);
    EXPECT_EQ(listener->last.Get(), token);
}

TEST_F(TweenCallbackTest, ACallbackThatIsNeitherTextNorDelegateEndsTheTween)
{
    ExpectLoggedLine("A tween's callback is neither a message name nor a delegate; the tween ends.");
    LogCapture log;
    TessalyEngine::GameObject* counter = Make("Counter");
    TweenEngine::TweenValue(
        counter, Args({pravix::Str("from"), Num(0), pravix::Str("to"), Num(4), pravix::Str("onupdate"), Num(7)}));
    world.Step(2);
    EXPECT_EQ(log.Count(TweenMessage::CallbackNotText()->ToUTF8()), 1);
    EXPECT_EQ(TweensOn(counter), 0);
}
} // namespace
} // namespace Game
