#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/interaction/KiteButtonActivate.h"
#include "managed/game/uitoolkit/interaction/KiteButtonKeys.h"
#include "managed/game/uitoolkit/interaction/KiteButtonMessage.h"
#include "managed/game/uitoolkit/interaction/KiteButtonOffset.h"
#include "managed/game/uitoolkit/interaction/KiteButtonScale.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tweens/KiteTweenPosition.h"
#include "managed/game/uitoolkit/tweens/KiteTweenScale.h"

namespace Game
{
// Notes the objects that heard the message, and from whom.
class PressListener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PressListener, TessalyEngine::PravixBehaviour)
public:
    PressListener() = default;
    PRAVIX_MESSAGE(void, Pushed, TessalyEngine::GameObject* sender)
    {
        heard.push_back(GetGameObject()->GetName()->ToUTF8() + "<" + sender->GetName()->ToUTF8());
    }
    static inline std::vector<std::string> heard;
};
} // namespace Game

GAME_CLASS(PressListener, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector3;

class KiteButtonReactionsTest : public UiToolkitTest
{
protected:
    KiteButtonReactionsTest()
    {
        StepClock(m_Now);
        PressListener::heard.clear();
    }
    ~KiteButtonReactionsTest() override { UICamera::SetCurrentScheme(UICamera::kMouseScheme); }

    void Play(KiteTweenBase* tween, double seconds)
    {
        for (double t = 0.0; t < seconds - 1e-9; t += 0.05)
        {
            m_Now += 0.05;
            StepClock(m_Now);
            if (tween->GetEnabled())
                tween->Update();
        }
    }

private:
    double m_Now = 1.0;
};

TEST_F(KiteButtonReactionsTest, APressEasesTheOffsetInAndOutFromTheRestPosition)
{
    TessalyEngine::GameObject* object = Make("button");
    object->GetTransform()->SetLocalPosition(Vector3(10.0f, 20.0f, 0.0f));
    auto* offset = object->AddComponent<KiteButtonOffset>();
    offset->Start();
    offset->OnPress(true);
    auto* tween = object->GetComponent<KiteTweenPosition>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->method, KiteTweenBase::kEaseInOut);
    tween->Update();
    Play(tween, 0.05);
    // A quarter of the way in time, eased in and out.
    EXPECT_NEAR(object->GetTransform()->GetLocalPosition().x, 10.0f + 2.0f * (0.25f - 1.0f / 6.2831853f), 1e-4f);
    Play(tween, 0.2);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalPosition().x, 12.0f);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalPosition().y, 18.0f);

    // A drag out after the press returns to rest even while disabled.
    offset->SetEnabled(false);
    offset->OnDragOut();
    Play(tween, 0.25);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalPosition().x, 10.0f);
}

TEST_F(KiteButtonReactionsTest, SelectionHighlightsOnlyUnderTheController)
{
    TessalyEngine::GameObject* object = Make("button");
    auto* scale = object->AddComponent<KiteButtonScale>();
    scale->Start();
    UICamera::SetCurrentScheme(UICamera::kTouchScheme);
    scale->OnSelect(true);
    EXPECT_EQ(object->GetComponent<KiteTweenScale>(), nullptr);
    UICamera::SetCurrentScheme(UICamera::kControllerScheme);
    scale->OnSelect(true);
    auto* tween = object->GetComponent<KiteTweenScale>();
    ASSERT_NE(tween, nullptr);
    EXPECT_FLOAT_EQ(tween->to.x, 1.1f);
    // Disabling puts the target back at rest at once.
    tween->Sample(1.0f, false);
    scale->OnDisable();
    EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalScale().x, 1.0f);
    EXPECT_FALSE(tween->GetEnabled());
}

TEST_F(KiteButtonReactionsTest, ButtonKeysMoveTheirOlderReferencesIntoEmptyTargets)
{
    auto* up = MakeWith<KiteButtonKeys>("up");
    auto* down = MakeWith<KiteButtonKeys>("down");
    auto* keys = MakeWith<KiteButtonKeys>("keys");
    TessalyEngine::GameObject* kept = Make("kept");
    keys->upButton = up;
    keys->downButton = down;
    keys->selectOnDown = kept;
    keys->OnEnable();
    EXPECT_EQ(keys->selectOnUp.Get(), up->GetGameObject());
    EXPECT_EQ(keys->upButton.Get(), nullptr);
    EXPECT_EQ(keys->selectOnDown.Get(), kept);
    EXPECT_EQ(keys->downButton.Get(), down);
    EXPECT_GE(KiteKeyNavigation::list->IndexOf(keys), 0);
}

TEST_F(KiteButtonReactionsTest, AClickActivatesOrDeactivatesTheTarget)
{
    auto* activate = MakeWith<KiteButtonActivate>("button");
    activate->target = Make("panel");
    activate->state = false;
    activate->OnClick();
    EXPECT_FALSE(activate->target->GetActiveSelf());
    activate->state = true;
    activate->OnClick();
    EXPECT_TRUE(activate->target->GetActiveSelf());
}

TEST_F(KiteButtonReactionsTest, AMessageGoesOutOnItsTriggerToTheTargetOrItsActiveTree)
{
    auto* message = MakeWith<KiteButtonMessage>("button");
    TessalyEngine::GameObject* root = Make("root");
    root->AddComponent<PressListener>();
    MakeWith<PressListener>("child", root);
    MakeWith<PressListener>("hidden", root)->GetGameObject()->SetActive(false);
    message->target = root;
    message->functionName = pravix::Str("Pushed");
    message->trigger = KiteButtonMessage::kRelease;
    message->OnPress(true);
    EXPECT_TRUE(PressListener::heard.empty());
    message->OnPress(false);
    EXPECT_EQ(PressListener::heard, (std::vector<std::string>{"root<button"}));

    PressListener::heard.clear();
    message->includeChildren = true;
    message->trigger = KiteButtonMessage::kClick;
    message->OnClick();
    EXPECT_EQ(PressListener::heard, (std::vector<std::string>{"root<button", "child<button"}));
}
} // namespace
} // namespace Game
