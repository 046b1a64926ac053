#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Time.h"
#include "managed/game/battle/tests/BattleCommandFixture.h"
#include "managed/game/filters/TvFilter50s.h"
#include "managed/game/filters/TvFilterArtefact.h"
#include "managed/game/state/CameraController.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector3;

// The fixture's boards are 9 × 6 with cells spaced 10 apart: "Field" has cells (0..4, 0) and (4, 3),
// "Dreamscape" (0, 0) and (4, 3).
class HubBoardChanges : public ::testing::Test, public BattleCommandFixture
{
protected:
    HubBoardChanges()
    {
        auto* eye = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Main Camera"));
        eye->SetTag(pravix::Str("MainCamera"));
        eye->AddComponent<TessalyEngine::Camera>()->SetOrthographic(true);
        controller = eye->AddComponent<CameraController>();
        controller->viewRoot = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("View Root"));
        plainFilter = eye->AddComponent<TvFilter50s>();
        strengthFilter = eye->AddComponent<TvFilterArtefact>();
        world.Step(3);
        plainFilter->SetEnabled(true);
        strengthFilter->SetEnabled(false);
    }
    ~HubBoardChanges() override { TessalyEngine::Time::SetTimeScale(1.0f); }

    Vector3 Root() { return controller->viewRoot->GetTransform()->GetPosition(); }

    pravix::Ref<CameraController> controller;
    pravix::Ref<TvFilter50s> plainFilter;
    pravix::Ref<TvFilterArtefact> strengthFilter;
};

TEST_F(HubBoardChanges, AChangeKeepingUnitsIsTheQuickChangeThatLeavesTheFallenWithoutACell)
{
    std::vector<int32_t> frames;
    for (bool viaChange : {false, true})
    {
        Build({"a.AB"});
        controller->viewRoot->GetTransform()->SetPosition(Vector3(0, 0, 0));
        Unit(1)->GetInfo()->health = 0;
        frames.push_back(Play(viaChange ? hub->MakeBoardChangeRoutine(pravix::Str("Field"), true)
                                        : hub->MakeQuickBoardChangeRoutine(pravix::Str("Field"))));
        SCOPED_TRACE(viaChange ? "board change" : "quick change");
        EXPECT_EQ(hub->units->Count(), 3);
        EXPECT_EQ(Cell(0, 0)->kind, GridCell::kOccupied);
        EXPECT_EQ(Cell(0, 0)->occupant.Get(), Unit(0)->GetGameObject());
        EXPECT_EQ(Cell(2, 0)->kind, GridCell::kFree);
        EXPECT_EQ(Cell(3, 0)->occupant.Get(), Unit(2)->GetGameObject());
        EXPECT_NEAR(Unit(2)->GetTransform()->GetPosition().x, Cell(3, 0)->GetStandPoint().x, 1e-3f);
        // The camera is on the board's centre.
        EXPECT_NEAR(Root().x, -Cell(4, 3)->GetTransform()->GetPosition().x, 1e-3f);
        hub->units->Clear();
        hub->partySize = 0;
        board->cells->Clear();
    }
    EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(HubBoardChanges, ATransitionBoardComesInBehindTheTransitionObjectAndTheFilters)
{
    Build({"a.."});
    hub->transitionObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Transition"));
    hub->transitionObject->SetActive(false);
    TessalyEngine::Time::SetTimeScale(3.0f);
    hub->StartCoroutine(hub->MakeBoardChangeRoutine(pravix::Str("Dreamscape"), false).Get());
    world.Step(5);
    EXPECT_FLOAT_EQ(TessalyEngine::Time::GetTimeScale(), 1.0f);
    EXPECT_TRUE(hub->transitionObject->GetActiveSelf());
    EXPECT_FALSE(plainFilter->GetEnabled());
    EXPECT_TRUE(strengthFilter->GetEnabled());
    EXPECT_FLOAT_EQ(strengthFilter->GetStrength(), 1.0f);
    world.Step(120);
    EXPECT_FALSE(hub->transitionObject->GetActiveSelf());
    EXPECT_FALSE(plainFilter->GetEnabled());
    EXPECT_FALSE(strengthFilter->GetEnabled());
    EXPECT_FLOAT_EQ(strengthFilter->GetStrength(), 0.0f);
    // The units went with the old board.
    EXPECT_EQ(hub->units->Count(), 0);
    EXPECT_EQ(board->currentLayout->GetGameObject()->GetName()->ToUTF8(), "Dreamscape");
}

TEST_F(HubBoardChanges, AnyOtherBoardLeavesTheFiltersAlone)
{
    Build({"a.."});
    hub->transitionObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Transition"));
    hub->transitionObject->SetActive(false);
    hub->StartCoroutine(hub->MakeBoardChangeRoutine(pravix::Str("Field"), false).Get());
    world.Step(5);
    EXPECT_FALSE(hub->transitionObject->GetActiveSelf());
    EXPECT_TRUE(plainFilter->GetEnabled());
    EXPECT_FALSE(strengthFilter->GetEnabled());
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(HubBoardChanges, APropPlaysItsAnimationOfThePrefixThenTheSeconds)
{
    ExpectLoggedLine("Gate: no prop of that name");
    Build({"a.."});
    auto* prop = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Door"));
    KiteSprite* sprite = prop->AddComponent<KiteSprite>();
    KiteSpriteAnimation* animation = prop->AddComponent<KiteSpriteAnimation>();
    prop->SetActive(false);
    layout->propObjects = pravix::NewObject<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>();
    layout->propObjects->Add(prop);
    const int32_t frames =
        Play(hub->MakeObjectAnimationRoutine(pravix::Str("Door"), pravix::Str("door_open"), true, 6, 0.4f));
    EXPECT_GE(frames, Frames(0.4f));
    EXPECT_TRUE(prop->GetActiveSelf());
    EXPECT_EQ(sprite->GetSpriteName()->ToUTF8(), "door_open_00");
    EXPECT_EQ(animation->GetNamePrefix()->ToUTF8(), "door_open");
    EXPECT_TRUE(animation->GetLoop());
    LogCapture log;
    EXPECT_LE(Play(hub->MakeObjectAnimationRoutine(pravix::Str("Gate"), pravix::Str("x"), false, 6, 1)), 1);
    EXPECT_TRUE(log.Contains("Gate: no prop of that name"));
}
} // namespace
} // namespace Game
