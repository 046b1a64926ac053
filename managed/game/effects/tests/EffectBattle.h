#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/game/actions/tests/LoadedTextTables.h"
#include "managed/game/actions/tests/NumberedFrames.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/state/UnitEffectBase.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// A battle board of free cells, their markers in a panel, and the hub, on which tests stand units: each a started
// object with its unit, resolver and bare view on an occupied cell, listed in the hub's units in the order made.
// Effects' turn steps run from a runner of their own, as the battle's tick runs them.
class EffectBattle : public testing::Test
{
protected:
    EffectBattle()
    {
        pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
        holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Units"));
        board = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Board"))->AddComponent<GridBoard>();
        // The cells' markers draw in a panel, as the board's do in the battle scene; without one, a marker that
        // turns on moves its cell under a UI root of its own.
        markers = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Board Markers"));
        markers->AddComponent<KitePanel>();
        GridBoard::SetInstance(board);
        board->cells = pravix::NewObject<GridBoard::CellTable>();
        for (int32_t x = -1; x <= 12; x++)
            for (int32_t y = -1; y <= 12; y++)
                Cell(x, y);
        hub = GameStateHub::Instance();
        LoadTextTables();
        runner = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Runner"))->AddComponent<GridUnit>();
        // The poses effects play on their units' views.
        atlas = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Atlas"))->AddComponent<KiteAtlas>();
        for (const char* animation :
             {"idle", "hurt", "rage_aura", "stance", "stunned", "arrive", "reset_loop", "counter_loop"})
            AddNumberedFrames(atlas, animation, 10);
    }

    GridCell* Cell(int32_t x, int32_t y)
    {
        const TessalyEngine::Vector2 point(static_cast<float>(x), static_cast<float>(y));
        pravix::Ref<GridCell> cell;
        if (board->cells->TryGetValue(point, cell))
            return cell;
        TessalyEngine::GameObject* cellObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Cell"));
        // The marker widget a board's cells carry in every scene, which a cell takes as it starts.
        cellObject->AddComponent<KiteSprite>();
        cell = cellObject->AddComponent<GridCell>();
        cell->GetTransform()->SetParent(markers->GetTransform(), false);
        cell->point = point;
        cell->GetTransform()->SetPosition(TessalyEngine::Vector3(point.x, point.y, 0));
        board->cells->Add(point, cell);
        return cell;
    }

    GridUnit* Unit(const char* name, int32_t group, int32_t x, int32_t y, int32_t health = 20)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
        object->GetTransform()->SetParent(holder->GetTransform());
        object->GetTransform()->SetPosition(TessalyEngine::Vector3(static_cast<float>(x), static_cast<float>(y), 0));
        GridUnit* unit = object->AddComponent<GridUnit>();
        unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        unit->body = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Model"))->GetTransform();
        unit->body->SetParent(object->GetTransform(), false);
        unit->view = object->AddComponent<SpriteView>();
        unit->view->defaultAtlas = atlas;
        unit->view->Bind(nullptr);
        unit->cellX = static_cast<float>(x);
        unit->cellY = static_cast<float>(y);
        ActionResolver* info = object->AddComponent<ActionResolver>();
        info->maxHealth = health;
        info->health = health;
        info->group = group;
        GridCell* cell = Cell(x, y);
        cell->kind = GridCell::kOccupied;
        cell->occupant = object;
        hub->units->Add(unit);
        if (group == 0)
            hub->partySize += 1;
        world.Step();
        return unit;
    }

    // A computer logic on the computer unit drawn to the party unit by the weight.
    static ThreatEntry* Threat(GridUnit* computer, GridUnit* target, float weight)
    {
        UnitAI* ai = computer->GetComponent<UnitAI>();
        if (ai == nullptr)
            ai = computer->GetGameObject()->AddComponent<UnitAI>();
        ThreatEntry* entry = pravix::NewObject<ThreatEntry>(target, weight);
        ai->threats->Add(entry);
        return entry;
    }

    static ActionResolver* Info(GridUnit* unit) { return unit->GetInfo(); }

    // Every living unit's cell holds it, occupied.
    void ExpectUnitsHoldTheirCells(const char* what)
    {
        for (int32_t i = 0; i < hub->units->Count(); i++)
        {
            GridUnit* unit = (*hub->units)[i];
            if (Info(unit)->health <= 0)
                continue;
            GridCell* cell = Cell(static_cast<int32_t>(unit->cellX), static_cast<int32_t>(unit->cellY));
            EXPECT_EQ(GridCell::kOccupied, cell->kind) << what << ": " << unit->GetName()->ToUTF8();
            EXPECT_EQ(unit->GetGameObject(), cell->occupant.Get()) << what << ": " << unit->GetName()->ToUTF8();
        }
    }

    // Runs one turn step of the effect to its end; false when it outlasts the frames.
    bool Tick(UnitEffectBase* effect, int32_t frames = 200) { return RunToEnd(effect->RunTurn(), frames); }
    bool RunToEnd(pravix::Routine routine, int32_t frames = 200)
    {
        done = false;
        runner->StartCoroutine(Finish(runner, std::move(routine), &done).Get());
        return world.StepUntil([&] { return done; }, frames);
    }

    GameTestWorld world;
    pravix::Ref<TessalyEngine::GameObject> holder;
    pravix::Ref<GridBoard> board;
    pravix::Ref<TessalyEngine::GameObject> markers;
    pravix::Ref<GameStateHub> hub;
    pravix::Ref<GridUnit> runner;
    pravix::Ref<KiteAtlas> atlas;
    bool done = false;

private:
    static pravix::Routine Finish(TessalyEngine::PravixBehaviour* on, pravix::Routine routine, bool* flag)
    {
        co_yield on->StartCoroutine(routine.Get());
        *flag = true;
    }
};
} // namespace Game
