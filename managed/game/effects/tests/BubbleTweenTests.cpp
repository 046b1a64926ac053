#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

TEST(BubbleTweens, TheBubbleShakesInScaleAndRotationForAsLongAsItLives)
{
    GameTestWorld world;
    ReactionDirector* director = ReactionDirector::Instance();
    director->bubble = pravix::NewObject<GameObject>(pravix::Str("Bubble"));
    director->StartBubbleTweens(0.4f);

    // Each shake by its variant: its amount, and the cycle it runs over and over.
    std::map<std::string, Vector3> amounts;
    auto* tweens = director->bubble->GetComponents(TessalyEngine::Object::RuntimeTypeOf<TweenEngine>());
    ASSERT_EQ(tweens->Length(), 2);
    for (int32_t i = 0; i < tweens->Length(); i++)
    {
        auto* tween = pravix::Cast<TweenEngine>(tweens->Data()[i].Get());
        EXPECT_EQ(*tween->tweenType, *TweenText::Shake());
        EXPECT_FLOAT_EQ(tween->duration, 0.4f);
        EXPECT_EQ(tween->easeCode, 21);
        EXPECT_EQ(tween->loopKind, 1);
        amounts[tween->tweenVariant->ToUTF8()] = pravix::Unbox<Vector3>(tween->args->GetItem(TweenText::Amount()));
    }
    ASSERT_EQ(amounts.size(), 2u);
    const Vector3 scale = amounts[TweenText::Scale()->ToUTF8()];
    const Vector3 rotation = amounts[TweenText::Rotation()->ToUTF8()];
    EXPECT_EQ((std::vector<float>{scale.x, scale.y, scale.z}), (std::vector<float>{5, 5, 0}));
    EXPECT_EQ((std::vector<float>{rotation.x, rotation.y, rotation.z}), (std::vector<float>{0, 0, 10}));

    bool grew = false;
    for (int32_t frame = 0; frame < 60; frame++)
    {
        world.Step();
        grew = grew || director->bubble->GetTransform()->GetLocalScale().x != 1.0f;
    }
    EXPECT_TRUE(grew);
    EXPECT_EQ(TweenEngine::CountTweens(director->bubble), 2) << "both still shake after several cycles";
}
} // namespace
} // namespace Game
