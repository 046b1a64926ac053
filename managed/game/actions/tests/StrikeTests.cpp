#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionResolver.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/battle/EffectSpawner.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

// An acting unit with a standard strike and a target of 20 health, both with bare views whose atlas holds
// their animations, side by side under one holder.
class Strikes : public testing::Test
{
protected:
    Strikes()
    {
        pravix::NewObject<GameObject>(EffectSpawner::MarkerParentName());
        holder = pravix::NewObject<GameObject>(Str("Units"));
        holder->GetTransform()->SetLocalScale(TessalyEngine::Vector3(0.01f, 0.01f, 0.01f));
        // Ten frames of each animation the units play: a second each.
        atlas = pravix::NewObject<GameObject>(Str("Atlas"))->AddComponent<KiteAtlas>();
        for (const char* animation : {"strike", "hurt", "idle"})
            for (int32_t frame = 0; frame < 10; frame++)
            {
                auto* data = pravix::NewObject<KiteSpriteData>();
                data->name = Str((std::string(animation) + "_0" + std::to_string(frame)).c_str());
                atlas->spriteList->Add(data);
            }
        actor = Unit("Actor");
        action = actor->GetGameObject()->AddComponent<StandardStrikeAction>();
        action->owner = actor;
        target = Unit("Target")->GetComponent<ActionResolver>();
        action->targetInfo = target;
        world.Step();
    }

    GridUnit* Unit(const char* name)
    {
        GameObject* object = pravix::NewObject<GameObject>(Str(name));
        object->GetTransform()->SetParent(holder->GetTransform());
        GridUnit* unit = object->AddComponent<GridUnit>();
        unit->view = object->AddComponent<SpriteView>();
        unit->view->defaultAtlas = atlas;
        unit->view->Bind(nullptr);
        ActionResolver* resolver = object->AddComponent<ActionResolver>();
        resolver->maxHealth = 20;
        resolver->health = 20;
        resolver->group = 1;
        return unit;
    }

    void Attack(int32_t low, int32_t high)
    {
        actor->attackValue = low;
        actor->attackValueB = high;
    }

    // Runs the action's script to its end, as the perform frame would.
    bool Perform()
    {
        ended = false;
        action->StartCoroutine(RunScript().Get());
        furthestRight = target->GetTransform()->GetPosition().x;
        return world.StepUntil(
            [&]
            {
                furthestRight = std::max(furthestRight, target->GetTransform()->GetPosition().x);
                return ended;
            },
            300);
    }
    pravix::Routine RunScript()
    {
        co_yield action->StartCoroutine(action->MakeActionRoutine().Get());
        ended = true;
    }

    GameTestWorld world;
    pravix::Ref<GameObject> holder;
    pravix::Ref<KiteAtlas> atlas;
    pravix::Ref<GridUnit> actor;
    pravix::Ref<StandardStrikeAction> action;
    pravix::Ref<ActionResolver> target;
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
} // namespace
} // namespace Game
