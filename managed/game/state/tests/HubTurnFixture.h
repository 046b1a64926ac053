#pragma once
#include <cstdint>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Object.h"
#include "managed/engine/Time.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SlotChoice.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
// Party units a and b and foe A, each with a view and two actions; a is the active unit with control. The
// feed (disabled: only its panels are wanted) holds the focus.
class HubTurns : public ::testing::Test, public BattleFixture
{
protected:
    HubTurns()
    {
        pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
        Draw({
            ".....",
            ".a.A.",
            "...b.",
        });
        auto* layer = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Units"));
        layer->AddComponent<KitePanel>();
        for (int32_t i = 0; i < 3; i++)
            Prepare(Unit(i), layer);
        feed = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Feed"))->AddComponent<MessageFeed>();
        feed->SetEnabled(false);
        feed->actionSlots = pravix::NewObject<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>();
        feed->unitTint = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Tint"))->AddComponent<KiteSprite>();
        feed->confirmPanel = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Confirm"));
        choice = feed->confirmPanel->AddComponent<SlotChoice>();
        feed->confirmPanel->SetActive(false);
        feed->resultPanel = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Result"));
        feed->resultPanel->SetActive(false);
        PointerPicker::PushFocus(feed);
        hub->introRunning = false;
        world.Step();
        a = Unit(0);
        a->turnStarted = true;
        a->StartCoroutine(a->MakeFinishRoutine(true).Get());
        world.Step(2);
    }
    ~HubTurns() override
    {
        PointerPicker::RemoveFocus(feed);
        ContentDatabase::currentEntry = nullptr;
        TessalyEngine::Time::SetTimeScale(1.0f);
    }

    void Prepare(GridUnit* unit, TessalyEngine::GameObject* layer)
    {
        unit->GetTransform()->SetParent(layer->GetTransform(), false);
        AttachTestView(unit);
        unit->moveRange = 1;
        // No roster member: the feed tints the bar with the view's plain colour.
        unit->memberId = GridUnit::kMemberlessId;
        unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        for (float range : {1.0f, 2.0f})
        {
            auto* action = unit->GetGameObject()->AddComponent<ActionScriptBase>();
            action->owner = unit;
            action->range = range;
            action->moveAndAct = true;
            unit->actions->Add(action);
        }
    }

    GridUnit* a = nullptr;
    pravix::Ref<MessageFeed> feed;
    pravix::Ref<SlotChoice> choice;
};
} // namespace Game
