#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/effects/BoardHazardOverlay.h"
#include "managed/game/effects/DamageOverTimeEffect.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
// An overlay of six sprite pieces over a board of two party units and one opponent, started at once.
class BoardHazardOverlayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Where the effects' pooled markers wait, as the battle scene has it.
        pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
        battle.Draw({"ab", "A."});
        auto* root = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Hazard"));
        root->SetActive(false);
        overlay = root->AddComponent<KiteSprite>();
        hazard = root->AddComponent<BoardHazardOverlay>();
        pravix::Ref<KiteWidget>* slots[] = {&hazard->piece1, &hazard->piece2, &hazard->piece3,
                                            &hazard->piece4, &hazard->piece5, &hazard->piece6};
        for (size_t i = 0; i < pieces.size(); i++)
        {
            auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Piece"));
            object->GetTransform()->SetParent(root->GetTransform(), false);
            pieces[i] = object->AddComponent<KiteSprite>();
            pieces[i]->SetAlpha(0.0f);
            *slots[i] = pieces[i];
        }
        hazard->hiddenOnStop = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Haze"));
        root->SetActive(true);
    }

    static int32_t Burns(GridUnit* unit)
    {
        return unit->GetGameObject()
            ->GetComponents(TessalyEngine::Object::RuntimeTypeOf<DamageOverTimeEffect>())
            ->Length();
    }

    float PieceX(size_t index) { return pieces[index]->GetTransform()->GetLocalPosition().x; }

    BattleFixture battle;
    pravix::Ref<KiteSprite> overlay;
    pravix::Ref<BoardHazardOverlay> hazard;
    std::array<pravix::Ref<KiteSprite>, 6> pieces;
};

TEST_F(BoardHazardOverlayTest, EachPartyUnitAtTheStartBurnsForGoodAndLaterUnitsDoNot)
{
    battle.world.Step();
    GridUnit* late = BattleFixture::MakeUnit("c", 0);
    battle.hub->units->Add(late);
    battle.hub->partySize++;
    battle.world.Step(GameTestWorld::kFramesPerSecond);

    for (int32_t i = 0; i < 2; i++)
    {
        auto* burns = battle.Unit(i)->GetGameObject()->GetComponents(
            TessalyEngine::Object::RuntimeTypeOf<DamageOverTimeEffect>());
        ASSERT_EQ(1, burns->Length()) << "party unit " << i;
        auto* burn = static_cast<DamageOverTimeEffect*>((*burns)[0].Get());
        EXPECT_EQ(BoardHazardOverlay::kBurnPerTurn, burn->damagePerTurn);
        EXPECT_TRUE(burn->isHarmful);
        EXPECT_FALSE(burn->countsDown) << "permanent";
        EXPECT_EQ(1, burn->tickPhase);
    }
    EXPECT_EQ(0, Burns(battle.Unit(2))) << "the opponent is not in the party";
    EXPECT_EQ(0, Burns(late));

    hazard->SetEnabled(false);
    EXPECT_EQ(1, Burns(battle.Unit(0))) << "stopping leaves the burns";
}

// The pieces fade in over 5 to 8 s; the overlay dims toward 0.4 and, 3 to 5 s in, pulses between 0.4 and 0.2;
// from 5 s on odd pieces swing right of their place first, even pieces left, by at most 0.03.
TEST_F(BoardHazardOverlayTest, TheOverlayFadesInPulsesAndWobblesUntilItIsStopped)
{
    battle.world.Step(GameTestWorld::kFramesPerSecond * 49 / 10);
    for (size_t i = 0; i < pieces.size(); i++)
    {
        EXPECT_LT(pieces[i]->GetAlpha(), 1.0f) << "piece " << i + 1 << " at 4.9 s";
        EXPECT_FLOAT_EQ(0.0f, PieceX(i)) << "no wobble before 5 s";
    }
    battle.world.Step(GameTestWorld::kFramesPerSecond * 33 / 10);
    for (size_t i = 0; i < pieces.size(); i++)
        EXPECT_FLOAT_EQ(1.0f, pieces[i]->GetAlpha()) << "piece " << i + 1 << " at 8.2 s";

    float lowest = 1.0f, highest = 0.0f;
    std::array<float, 6> leftmost{}, rightmost{};
    for (int32_t frame = 0; frame < 10 * GameTestWorld::kFramesPerSecond; frame++)
    {
        battle.world.Step();
        lowest = std::min(lowest, overlay->GetAlpha());
        highest = std::max(highest, overlay->GetAlpha());
        for (size_t i = 0; i < pieces.size(); i++)
        {
            leftmost[i] = std::min(leftmost[i], PieceX(i));
            rightmost[i] = std::max(rightmost[i], PieceX(i));
        }
    }
    EXPECT_NEAR(0.2f, lowest, 0.01f);
    EXPECT_NEAR(0.4f, highest, 0.01f);
    for (size_t i = 0; i < pieces.size(); i++)
    {
        const bool odd = i % 2 == 0;
        EXPECT_NEAR(odd ? 0.0f : -0.03f, leftmost[i], 0.002f) << "piece " << i + 1;
        EXPECT_NEAR(odd ? 0.03f : 0.0f, rightmost[i], 0.002f) << "piece " << i + 1;
    }

    hazard->SetEnabled(false);
    EXPECT_FLOAT_EQ(0.0f, overlay->GetAlpha()) << "invisible at once";
    EXPECT_FALSE(hazard->hiddenOnStop->GetActiveSelf());
    battle.world.Step(3 * GameTestWorld::kFramesPerSecond);
    std::array<float, 6> rest{};
    for (size_t i = 0; i < pieces.size(); i++)
        rest[i] = PieceX(i);
    battle.world.Step(5 * GameTestWorld::kFramesPerSecond);
    EXPECT_FLOAT_EQ(0.0f, overlay->GetAlpha());
    for (size_t i = 0; i < pieces.size(); i++)
        EXPECT_FLOAT_EQ(rest[i], PieceX(i)) << "no swing starts after the stop, piece " << i + 1;
}

// A scene unloading destroys the overlay with everything else, its extra object perhaps first.
TEST_F(BoardHazardOverlayTest, DestroyingTheRunningOverlayAndItsExtraObjectReportsNothing)
{
    battle.world.Step(6 * GameTestWorld::kFramesPerSecond);
    LogCapture log;
    TessalyEngine::Object::Destroy(hazard->hiddenOnStop);
    TessalyEngine::Object::Destroy(hazard->GetGameObject());
    battle.world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_EQ(0, log.Count("Exception"));
    EXPECT_TRUE(GameTestWorld::WaitingCoroutines().empty());
}
} // namespace
} // namespace Game
