#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/AspectWidthScaler.h"
#include "managed/game/services/SelfDeactivator.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

TEST_F(ServicesTest, TheWidthFactorRunsFromFourThirdsToSixteenNinthsAndIsClampedBeyond)
{
    AspectWidthScaler* scaler = pravix::NewObject<GameObject>(Str("Bar"))->AddComponent<AspectWidthScaler>();
    struct Case
    {
        int32_t width;
        int32_t height;
        float factor;
    };
    for (Case c : {Case{1024, 768, 0.8f}, Case{1136, 640, 0.99875f}, Case{2732, 2048, 0.8003f}, Case{768, 1024, 0.8f},
                   Case{2560, 1080, 1.0f}})
        EXPECT_NEAR(scaler->FactorFor(c.width, c.height), c.factor, 1e-4f) << c.width << "x" << c.height;
}

TEST_F(ServicesTest, AScreenWithoutASizeLeavesTheScaleAsItIs)
{
    // The headless world's screen measures 0 x 0, whose aspect is no number.
    ASSERT_EQ(TessalyEngine::Screen::GetHeight(), 0);
    auto* bar = pravix::NewObject<GameObject>(Str("Bar"));
    bar->GetTransform()->SetLocalScale(TessalyEngine::Vector3(2.0f, 3.0f, 4.0f));
    bar->AddComponent<AspectWidthScaler>();
    world.Step(2);
    const TessalyEngine::Vector3 scale = bar->GetTransform()->GetLocalScale();
    EXPECT_FLOAT_EQ(scale.x, 2.0f);
    EXPECT_FLOAT_EQ(scale.y, 3.0f);
    EXPECT_FLOAT_EQ(scale.z, 4.0f);
}

TEST_F(ServicesTest, ASelfDeactivatorSwitchesItsObjectOffWhenToldByName)
{
    auto* holder = pravix::NewObject<GameObject>(Str("Hint"));
    holder->AddComponent<SelfDeactivator>();
    world.Step();
    EXPECT_TRUE(holder->GetActiveSelf());
    holder->SendMessage(Str("Deactivate"));
    EXPECT_FALSE(holder->GetActiveSelf());
}
} // namespace
} // namespace Game
