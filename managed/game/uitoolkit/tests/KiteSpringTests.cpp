#include <gtest/gtest.h>

#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/scroll/KiteSpringPanel.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteProgressBar.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
// Counts the arrivals it is told of.
class SpringListener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SpringListener, TessalyEngine::PravixBehaviour)
public:
    SpringListener() = default;
    PRAVIX_MESSAGE(void, Arrived, KiteSpringPosition* spring)
    {
        ++messages;
        sender = spring;
    }
    int messages = 0;
    KiteSpringPosition* sender = nullptr;
};
} // namespace Game

GAME_CLASS(SpringListener, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

class KiteSpringTest : public UiToolkitTest
{
protected:
    KiteSpringTest() { StepClock(m_Now); }

    void Advance(double seconds)
    {
        m_Now += seconds;
        StepClock(m_Now);
    }

    // One frame of a spring started at its target: it stops there and calls back once, as the current
    // spring, which none is afterwards.
    template <class Spring> void ExpectStopsOnItsFirstFrame(Spring* spring)
    {
        int calls = 0;
        Spring* currentSeen = nullptr;
        spring->onFinished = Spring::Finished::Create(
            [&]
            {
                ++calls;
                currentSeen = Spring::current.Get();
            });
        spring->Start();
        Advance(0.02);
        spring->Update();
        EXPECT_FALSE(spring->GetEnabled());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(currentSeen, spring);
        EXPECT_EQ(Spring::current.Get(), nullptr);
    }

    // A clipping panel of 100 × 100 about its origin.
    KitePanel* ClippingPanel(const char* name)
    {
        auto* panel = MakeWith<KitePanel>(name);
        panel->clipping = KitePanel::kSoftClip;
        panel->SetClipRegion(Vector4(0.0f, 0.0f, 100.0f, 100.0f));
        return panel;
    }

private:
    double m_Now = 1.0;
};

TEST_F(KiteSpringTest, APanelSpringAtItsTargetStopsOnItsFirstFrameAndCallsBackOnce)
{
    KitePanel* panel = ClippingPanel("panel");
    panel->GetTransform()->SetLocalPosition(Vector3(5.0f, 6.0f, 0.0f));
    KiteSpringPanel* spring = KiteSpringPanel::Begin(panel->GetGameObject(), Vector3(5.0f, 6.0f, 0.0f), 10.0f);
    ExpectStopsOnItsFirstFrame(spring);
    // Begin clears the callback and starts it again.
    EXPECT_EQ(KiteSpringPanel::Begin(panel->GetGameObject(), Vector3(), 10.0f), spring);
    EXPECT_TRUE(spring->GetEnabled());
    EXPECT_EQ(spring->onFinished.Get(), nullptr);
}

TEST_F(KiteSpringTest, APanelSpringShiftsTheClipOffsetBackAndRefreshesTheScrollBars)
{
    KitePanel* panel = ClippingPanel("panel");
    auto* content = MakeWith<KiteWidget>("content", panel->GetGameObject());
    content->SetDimensions(200, 100);
    content->GetTransform()->SetLocalPosition(Vector3(50.0f, 0.0f, 0.0f));
    auto* view = panel->GetGameObject()->AddComponent<KiteScrollView>();
    view->horizontalScrollBar = MakeWith<KiteProgressBar>("bar");
    view->UpdateScrollBars(true);
    ASSERT_EQ(view->horizontalScrollBar->GetValue(), 0.0f);

    KiteSpringPanel* spring = KiteSpringPanel::Begin(panel->GetGameObject(), Vector3(-100.0f, 0.0f, 0.0f), 1.0f);
    spring->Start();
    // A 3 s frame moves as far as a 1 s one.
    const float maximumFrameTime = GetMaximumFrameTime();
    SetMaximumFrameTime(10.0f);
    Advance(3.0);
    SetMaximumFrameTime(maximumFrameTime);
    ASSERT_FLOAT_EQ(TessalyEngine::Time::GetUnscaledDeltaTime(), 3.0f);
    spring->Update();
    const Vector3 expected = KiteMath::SpringLerp(Vector3(), Vector3(-100.0f, 0.0f, 0.0f), 1.0f, 1.0f);
    const Vector3 position = panel->GetTransform()->GetLocalPosition();
    EXPECT_FLOAT_EQ(position.x, expected.x);
    EXPECT_FLOAT_EQ(panel->GetClipOffset().x, -position.x);
    EXPECT_FLOAT_EQ(view->horizontalScrollBar->GetValue(), -position.x / 100.0f);
    for (int i = 0; i < 2000 && spring->GetEnabled(); ++i)
    {
        Advance(0.02);
        spring->Update();
    }
    EXPECT_FALSE(spring->GetEnabled());
    EXPECT_EQ(panel->GetTransform()->GetLocalPosition().x, -100.0f);
    EXPECT_FLOAT_EQ(panel->GetClipOffset().x, 100.0f);
    EXPECT_FLOAT_EQ(view->horizontalScrollBar->GetValue(), 1.0f);
}

TEST_F(KiteSpringTest, APositionSpringStartingAtItsTargetFinishesAtOnceAndTellsItsReceiver)
{
    TessalyEngine::GameObject* object = Make("moved");
    object->GetTransform()->SetPosition(Vector3(3.0f, 4.0f, 0.0f));
    auto* listener = MakeWith<SpringListener>("listener");
    KiteSpringPosition* spring = KiteSpringPosition::Begin(object, Vector3(3.0f, 4.0f, 0.0f), 10.0f);
    spring->inWorldSpace = true;
    spring->eventReceiver = listener->GetGameObject();
    spring->callWhenFinished = pravix::Str("Arrived");
    ExpectStopsOnItsFirstFrame(spring);
    EXPECT_EQ(listener->messages, 1);
    EXPECT_EQ(listener->sender, spring);
}

TEST_F(KiteSpringTest, BeginOnAMovingPositionSpringKeepsItsThreshold)
{
    TessalyEngine::GameObject* object = Make("moved");
    KiteSpringPosition* spring = KiteSpringPosition::Begin(object, Vector3(100.0f, 0.0f, 0.0f), 10.0f);
    spring->Start();
    Advance(0.02);
    spring->Update();
    // Local space: a hundred-thousandth of the squared distance.
    EXPECT_FLOAT_EQ(spring->threshold, 0.1f);
    KiteSpringPosition::Begin(object, Vector3(50.0f, 0.0f, 0.0f), 10.0f);
    EXPECT_FLOAT_EQ(spring->threshold, 0.1f);
    for (int i = 0; i < 500 && spring->GetEnabled(); ++i)
    {
        Advance(0.02);
        spring->Update();
    }
    ASSERT_FALSE(spring->GetEnabled());
    EXPECT_EQ(object->GetTransform()->GetLocalPosition().x, 50.0f);
    // A stopped spring measures again.
    KiteSpringPosition::Begin(object, Vector3(), 10.0f);
    EXPECT_EQ(spring->threshold, 0.0f);
    EXPECT_TRUE(spring->GetEnabled());
}

TEST_F(KiteSpringTest, ConstrainingMovesTheTargetBackInsideTheClipAtOnceOrWithASpring)
{
    KitePanel* panel = ClippingPanel("panel");
    panel->clipSoftness = Vector2(4.0f, 0.0f);
    TessalyEngine::GameObject* target = Make("target", panel->GetGameObject());
    auto* widget = MakeWith<KiteWidget>("widget", target);
    widget->SetDimensions(50, 50);
    // Spans 55..105 across a window of -46..46.
    target->GetTransform()->SetLocalPosition(Vector3(80.0f, 0.0f, 0.0f));

    KiteSpringPosition* stale = target->AddComponent<KiteSpringPosition>();
    TessalyEngine::Bounds bounds = KiteMath::RelativeWidgetBounds(panel->GetTransform(), target->GetTransform());
    EXPECT_TRUE(panel->ConstrainTargetToBounds(target->GetTransform(), bounds, true));
    EXPECT_FLOAT_EQ(target->GetTransform()->GetLocalPosition().x, 21.0f);
    EXPECT_FLOAT_EQ(bounds.GetMax().x, 46.0f);
    EXPECT_FALSE(stale->GetEnabled());
    EXPECT_FALSE(panel->ConstrainTarget(target->GetTransform(), true));

    target->GetTransform()->SetLocalPosition(Vector3(-80.0f, 0.0f, 0.0f));
    EXPECT_TRUE(panel->ConstrainTarget(target->GetTransform(), false));
    EXPECT_TRUE(stale->GetEnabled());
    EXPECT_FLOAT_EQ(stale->target.x, -21.0f);
    EXPECT_EQ(stale->strength, 13.0f);
    EXPECT_FALSE(stale->inWorldSpace);
    EXPECT_TRUE(stale->unscaledTime);
    EXPECT_EQ(target->GetTransform()->GetLocalPosition().x, -80.0f);
}
} // namespace
} // namespace Game
