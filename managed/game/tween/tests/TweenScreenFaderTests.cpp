#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GUITexture.h"
#include "managed/engine/Transform.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/tests/TweenTestSupport.h"

namespace Game
{
namespace
{
class TweenScreenFaderTest : public TweenTest
{
protected:
    // The fader's texture covers the screen, which the headless player starts without.
    TweenScreenFaderTest() { GameTestWorld::SetScreenSize(64, 32); }
    ~TweenScreenFaderTest() override
    {
        TweenEngine::DestroyScreenFader();
        GameTestWorld::SetScreenSize(0, 0);
    }
};

TEST_F(TweenScreenFaderTest, AFadeBeforeAFaderLogsOnceAndStartsNothing)
{
    ExpectLoggedLine("A screen fade needs the screen fader; create it first. Nothing fades.");
    TweenEngine::DestroyScreenFader();
    world.Step();
    LogCapture log;
    TweenEngine::FadeScreenTo(0.5f, 1.0f);
    TweenEngine::FadeScreenFrom(Args({pravix::Str("amount"), Num(1)}));
    EXPECT_EQ(log.Count(TweenMessage::NoScreenFader()->ToUTF8()), 2);
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(TweenEngine::CountTweens(), 0);
}

TEST_F(TweenScreenFaderTest, OneFaderAtATimeWhichAFadeTintsAndWhichCanBeMadeAgainOnceGone)
{
    TessalyEngine::Texture2D* texture = TweenEngine::MakeSolidTexture(TessalyEngine::Color(0, 0, 0, 1));
    TessalyEngine::GameObject* fader = TweenEngine::CreateScreenFader(texture, 12);
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(TweenEngine::CreateScreenFader(), nullptr);
    auto* overlay = fader->GetComponent<TessalyEngine::GUITexture>();
    EXPECT_EQ(overlay->GetTexture(), texture) << "the second texture is not used";
    EXPECT_EQ(overlay->GetColor().a, 0.0f);
    EXPECT_EQ(fader->GetTransform()->GetPosition().z, 12.0f);
    TweenEngine::SetScreenFaderDepth(40);
    EXPECT_EQ(fader->GetTransform()->GetPosition().x, 0.5f);
    EXPECT_EQ(fader->GetTransform()->GetPosition().z, 40.0f);

    TweenEngine::FadeScreenTo(0.5f, 0.0f);
    world.Step(3);
    EXPECT_FLOAT_EQ(overlay->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(overlay->GetColor().r, 0.5f) << "the tint keeps its grey";

    TweenEngine::DestroyScreenFader();
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(fader));
    TweenEngine::SetScreenFaderDepth(3);
    TweenEngine::SwapScreenFaderTexture(texture);
    EXPECT_NE(TweenEngine::CreateScreenFader(), nullptr);
}
} // namespace
} // namespace Game
