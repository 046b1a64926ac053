#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/CrushingStrikeAction.h"
#include "managed/game/actions/FinisherStrikeAction.h"
#include "managed/game/actions/PlainQuickStrikeAction.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/SureSlashAction.h"
#include "managed/game/actions/SureStrikeAction.h"
#include "managed/game/actions/tests/NumberedFrames.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

// An acting unit with a standard strike at board cell (0, 0) and a target of 20 health on cell (1, 0), both
// with bare views whose atlas holds their animations, side by side under one holder.
class Strikes : public testing::Test
{
protected:
    Strikes()
    {
        pravix::NewObject<GameObject>(EffectSpawner::MarkerParentName());
        holder = pravix::NewObject<GameObject>(Str("Units"));
        // Twenty frames of each animation the units play: two seconds each.
        atlas = pravix::NewObject<GameObject>(Str("Atlas"))->AddComponent<KiteAtlas>();
        for (const char* animation : {"strike", "hurt", "idle", "quick", "sure", "sure_slash", "crush", "finisher"})
            AddNumberedFrames(atlas, animation, 20);
        board = pravix::NewObject<GameObject>(Str("Board"))->AddComponent<GridBoard>();
        GridBoard::SetInstance(board);
        board->cells = pravix::NewObject<GridBoard::CellTable>();
        actor = Unit("Actor", 0);
        action = Use<StandardStrikeAction>();
        target = Unit("Target", 1)->GetComponent<ActionResolver>();
        action->targetInfo = target;
        world.Step();
    }

    GridUnit* Unit(const char* name, int32_t x)
    {
        GameObject* cellObject = pravix::NewObject<GameObject>(Str("Cell"));
        // The marker widget the cell takes as it starts.
        cellObject->AddComponent<KiteSprite>();
        GridCell* cell = cellObject->AddComponent<GridCell>();
        cell->point = TessalyEngine::Vector2(static_cast<float>(x), 0);
        cell->GetTransform()->SetPosition(TessalyEngine::Vector3(static_cast<float>(x), 0, 0));
        board->cells->Add(cell->point, cell);
        GameObject* object = pravix::NewObject<GameObject>(Str(name));
        cell->occupant = object;
        object->GetTransform()->SetParent(holder->GetTransform());
        object->GetTransform()->SetPosition(TessalyEngine::Vector3(static_cast<float>(x), 0, 0));
        GridUnit* unit = object->AddComponent<GridUnit>();
        unit->body = pravix::NewObject<GameObject>(Str("Model"))->GetTransform();
        unit->body->SetParent(object->GetTransform());
        unit->view = object->AddComponent<SpriteView>();
        unit->view->defaultAtlas = atlas;
        unit->view->Bind(nullptr);
        ActionResolver* resolver = object->AddComponent<ActionResolver>();
        resolver->maxHealth = 20;
        resolver->health = 20;
        resolver->group = 1;
        return unit;
    }

    // An action of the class on the acting unit, aimed at the target's cell.
    template <class Action> Action* Use()
    {
        Action* used = actor->GetGameObject()->AddComponent<Action>();
        used->owner = actor;
        used->targetCell = TessalyEngine::Vector2(1, 0);
        return used;
    }

    void Attack(int32_t low, int32_t high)
    {
        actor->attackValue = low;
        actor->attackValueB = high;
    }

    // Runs the action's script to its end, as the perform frame would.
    bool Perform(ActionScriptBase* used = nullptr)
    {
        performed = used != nullptr ? used : action.Get();
        ended = false;
        performed->StartCoroutine(RunScript().Get());
        furthestRight = target->GetTransform()->GetPosition().x;
        return world.StepUntil(
            [&]
            {
                furthestRight = std::max(furthestRight, target->GetTransform()->GetPosition().x);
                return ended;
            },
            400);
    }
    pravix::Routine RunScript()
    {
        co_yield performed->StartCoroutine(performed->MakeActionRoutine(performed->CurrentStrike()).Get());
        ended = true;
    }

    GameTestWorld world;
    pravix::Ref<GameObject> holder;
    pravix::Ref<KiteAtlas> atlas;
    pravix::Ref<GridBoard> board;
    pravix::Ref<GridUnit> actor;
    pravix::Ref<StandardStrikeAction> action;
    pravix::Ref<ActionResolver> target;
    pravix::Ref<ActionScriptBase> performed;
    bool ended = false;
    float furthestRight = 0;
};

TEST_F(Strikes, DamageRollsTruncateTheScaledRangeAndACriticalDoublesBeforeTruncating)
{
    Attack(10, 15);
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 100000; i++)
        seen.insert(ActionSteps::DamageRoll(action, 1.2f));
    EXPECT_EQ((std::set<int32_t>{12, 13, 14, 15, 16}), seen);

    struct
    {
        const char* what;
        int32_t low;
        bool critical;
        float factor;
        bool scaled;
        int32_t expected;
    } const cases[] = {
        {"a critical 10 at power 1.2", 10, true, 1.2f, false, 24},
        {"a standard strike of 4", 4, false, 1.0f, false, 4},
        {"a critical standard strike of 4", 4, true, 1.0f, false, 8},
        {"a lunge's 3 scaled by 1.5", 3, false, 1.5f, true, 4},
        {"a crushing 7 at 1.2, critical or not", 7, true, 1.2f, true, 8},
    };
    for (const auto& c : cases)
    {
        Attack(c.low, c.low + 1);
        action->critical = c.critical;
        EXPECT_EQ(c.expected,
                  c.scaled ? ActionSteps::ScaledRoll(action, c.factor) : ActionSteps::DamageRoll(action, c.factor))
            << c.what;
    }
}

TEST_F(Strikes, AStandardStrikeHitsForItsRollOrOnlyNudgesWhenMissed)
{
    struct
    {
        const char* what;
        bool dodged, critical;
        int32_t healthAfter;
    } const cases[] = {
        {"a hit", false, false, 16},
        {"a critical hit", false, true, 12},
        {"a miss", true, false, 20},
    };
    Attack(4, 5);
    for (const auto& c : cases)
    {
        target->health = 20;
        target->popupLabel = nullptr;
        action->dodged = c.dodged;
        action->critical = c.critical;
        const float x = target->GetTransform()->GetPosition().x;
        ASSERT_TRUE(Perform()) << c.what;
        EXPECT_EQ(c.healthAfter, target->health) << c.what;
        EXPECT_EQ(c.dodged, target->popupLabel.Get() == nullptr) << c.what << ": a number only for a hit";
        EXPECT_NEAR(c.dodged ? x + 0.01f : x, furthestRight, 1e-4f) << c.what << ": the nudge only for a miss";
        world.Step(100);
    }
}
TEST_F(Strikes, TheOtherStrikesHandTheirAmountsToTheCellsOccupant)
{
    struct
    {
        const char* what;
        ActionScriptBase* used;
        int32_t low, high;
        bool critical;
        int32_t healthAfter;
    } const cases[] = {
        {"the sure strike hands the lowest attack value", Use<SureStrikeAction>(), 3, 9, false, 17},
        {"so does the sure slash", Use<SureSlashAction>(), 3, 9, true, 17},
        {"the crushing strike's 7 at 1.2, critical or not", Use<CrushingStrikeAction>(), 7, 8, true, 12},
        {"the finisher's roll at power 1", Use<FinisherStrikeAction>(), 5, 6, true, 15},
        {"the quick strike's plain roll", Use<PlainQuickStrikeAction>(), 4, 5, true, 16},
    };
    for (const auto& c : cases)
    {
        target->health = 20;
        Attack(c.low, c.high);
        c.used->critical = c.critical;
        ASSERT_TRUE(Perform(c.used)) << c.what;
        world.Step();
        EXPECT_EQ(c.healthAfter, target->health) << c.what;
        world.Step(100);
    }
}

TEST_F(Strikes, TheQuickStrikeEndsWhileItsAnimationPlaysAndTheWaitingStrikesEndAfterTheirHit)
{
    Attack(4, 5);
    ASSERT_TRUE(Perform(Use<PlainQuickStrikeAction>()));
    EXPECT_TRUE(actor->view->animation->Running());
    EXPECT_EQ(4, actor->view->animation->frameIndex) << "its strike frame";
    world.Step(100);
    target->health = 20;
    Attack(7, 8);
    ASSERT_TRUE(Perform(Use<CrushingStrikeAction>()));
    EXPECT_EQ(12, target->health) << "already resolved when the script ends";
}

TEST_F(Strikes, AUnitFacesTheCellByMirroringOrTheOtherSideByAHalfTurn)
{
    struct
    {
        int32_t group;
        float cellX;
        float scaleX, yaw;
    } const cases[] = {{0, 1, 1, 0}, {0, 0, -1, 0}, {1, 1, 1, 0}, {1, 0, 1, 180}};
    for (const auto& c : cases)
    {
        actor->GetInfo()->group = c.group;
        actor->body->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
        actor->body->SetRotation(TessalyEngine::Quaternion::FromEuler(0, 0, 0));
        GridUnit::FaceTowardCell(actor, c.cellX, 0);
        EXPECT_EQ(c.scaleX, actor->body->GetLocalScale().x) << c.group << " toward " << c.cellX;
        EXPECT_NEAR(c.yaw, actor->body->GetEulerAngles().y, 1e-3f) << c.group << " toward " << c.cellX;
    }
    GridUnit::FaceTowardCell(actor, 5, 5);
    EXPECT_EQ(1, actor->body->GetLocalScale().x) << "no such cell";
}
} // namespace
} // namespace Game
