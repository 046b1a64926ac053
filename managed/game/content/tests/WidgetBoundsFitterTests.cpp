#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/WidgetBoundsFitter.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

// A frame of 40 by 20 under the root and the fitter's widget beside it, both centred.
class Fitter : public ::testing::Test
{
protected:
    Fitter() : root(New("Root", nullptr)), holder(New("Holder", root)), fitted(New("Fitted", root))
    {
        frame = New("Frame", holder)->AddComponent<KiteSprite>();
        frame->SetDimensions(40, 20);
        frame->GetTransform()->SetLocalPosition(Vector3(30, 10, 0));
        widget = fitted->AddComponent<KiteSprite>();
        widget->SetDimensions(8, 8);
    }

    WidgetBoundsFitter* Attach(GameObject* on, TessalyEngine::Transform* target)
    {
        auto* fitter = on->AddComponent<WidgetBoundsFitter>();
        fitter->target = target;
        fitter->left = -5;
        fitter->right = 5;
        fitter->bottom = -3;
        fitter->top = 3;
        world.Step();
        return fitter;
    }

    GameTestWorld world;
    LogCapture log;
    GameObject* root;
    GameObject* holder;
    GameObject* fitted;
    KiteSprite* frame = nullptr;
    KiteSprite* widget = nullptr;
};

TEST_F(Fitter, TheWidgetCoversTheTargetsWidgetsWithItsMarginsAndFollowsThemEveryFrame)
{
    Attach(fitted, holder->GetTransform());
    // The frame spans (10, 0) to (50, 20); with the margins (5, -3) to (55, 23).
    EXPECT_EQ(50, widget->GetWidth());
    EXPECT_EQ(26, widget->GetHeight());
    EXPECT_FLOAT_EQ(30.0f, fitted->GetTransform()->GetLocalPosition().x);
    EXPECT_FLOAT_EQ(10.0f, fitted->GetTransform()->GetLocalPosition().y);

    frame->SetDimensions(60, 20);
    world.Step();
    EXPECT_EQ(70, widget->GetWidth());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Fitter, ATargetOfItsOwnOrAboveItChangesNothingAndLogsWhichItIs)
{
    ExpectLoggedLine("WidgetBoundsFitter: the target is the fitter itself");
    ExpectLoggedLine("WidgetBoundsFitter: the target holds the fitter");
    struct Case
    {
        TessalyEngine::Transform* target;
        const char* error;
    };
    GameObject* inner = New("Inner", fitted);
    GameObject* innermost = New("Innermost", inner);
    for (const Case& c : {Case{innermost->GetTransform(), "the fitter itself"}, Case{inner->GetTransform(), "holds"},
                          Case{fitted->GetTransform(), "holds"}})
    {
        log.Clear();
        KiteSprite* own = innermost->GetComponent<KiteSprite>();
        if (own == nullptr)
            own = innermost->AddComponent<KiteSprite>();
        own->SetDimensions(8, 8);
        WidgetBoundsFitter* fitter = Attach(innermost, c.target);
        EXPECT_EQ(8, own->GetWidth());
        EXPECT_GT(log.Count(c.error), 0) << c.error;
        EXPECT_EQ(log.Count(c.error), log.Count("WidgetBoundsFitter")) << "only that error: " << c.error;
        GameObject::DestroyImmediate(fitter);
    }
}
} // namespace
} // namespace Game
