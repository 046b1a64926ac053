#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/EvasionModifier.h"
#include "managed/game/actions/FixedStrikeAction.h"
#include "managed/game/actions/LaunchingStrikeAction.h"
#include "managed/game/actions/PushingStrikeAction.h"
#include "managed/game/actions/QuickStrikeAction.h"
#include "managed/game/actions/tests/LoadedTextTables.h"
#include "managed/game/actions/tests/NumberedFrames.h"
#include "managed/game/actions/tests/PanelBoard.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

namespace Game
{
// A script whose use the tests watch: it notes the frame it starts on and then ends, fails at once, or
// waits on a coroutine of its own that fails.
class ProbeScriptAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ProbeScriptAction, ActionScriptBase)
public:
    enum class Ending
    {
        kEnds,
        kThrows,
        kChildThrows,
    };
    ProbeScriptAction() = default;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override
    {
        given = strike;
        startedFrame = frame;
        // A script that rolls again for itself, as the joint assault does, writes its roll to the record.
        if (criticalInScript)
            strike->critical = true;
        co_yield nullptr;
        if (ending == Ending::kThrows)
            pravix::Throw(pravix::NewObject<pravix::NullReferenceException>(pravix::Str("no view")));
        if (ending == Ending::kChildThrows)
            co_yield StartCoroutine(Failing().Get());
    }
    static pravix::Routine Failing()
    {
        co_yield nullptr;
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>(pravix::Str("no target")));
    }

    Ending ending = Ending::kEnds;
    bool criticalInScript = false;
    static inline int32_t frame = 0;
    int32_t startedFrame = -1;
    pravix::Ref<StrikeRecord> given;
};
} // namespace Game

namespace Game
{

// A 9 × 9 board drawn row by row, y = 0 first: '.' open, '#' blocked, '*' a fallen unit's cell, 'O' the
// acting unit (side 0), 'A' an ally, 'F' a fixed ally, 'H' a foe (side 1), 'h' a foe that cannot be
// targeted, 'G' a unit of side 2.
inline const char* const kBoard[] = {
    "H........", //
    ".........", //
    "..#H*....", //
    "...A.h...", //
    "..F.O.H..", //
    "...#.....", //
    "....H.*..", //
    ".........", //
    "G.......H", //
};

class ActionBase : public testing::Test
{
protected:
    ActionBase()
    {
        LoadTextTables();
        pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
        holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Units"));
        atlas = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Atlas"))->AddComponent<KiteAtlas>();
        for (const char* animation : {"action", "hurt", "idle", "fixed_cast", "strike", "lunge_strike", "lunge_shove",
                                      "throw", "swing", "windup", "lunge", "return", "ready"})
            AddNumberedFrames(atlas, animation, 20);
        board = MakePanelBoard();
        hub = GameStateHub::Instance();
        hub->units = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
        for (int32_t y = 0; y < 9; y++)
            for (int32_t x = 0; x < 9; x++)
                LayPanelCell(board, static_cast<float>(x), static_cast<float>(y), kBoard[y][x]);
        // The layout's cells start before anything enters them, as the battle's board does.
        world.Step();
        for (int32_t y = 0; y < 9; y++)
            for (int32_t x = 0; x < 9; x++)
                Occupy(x, y, kBoard[y][x]);
        action = Use<ProbeScriptAction>();
        world.Step();
    }
    ~ActionBase() override { ContentDatabase::currentEntry = nullptr; }

    // What enters a started cell: a unit, or one that fell there.
    void Occupy(int32_t x, int32_t y, char what)
    {
        GridCell* cell = board->cells->Get(TessalyEngine::Vector2(static_cast<float>(x), static_cast<float>(y)));
        if (what == '*')
            cell->SetKind(GridCell::kFallen);
        if (what == '.' || what == '#' || what == '*')
            return;
        GridUnit* unit = EnterPanelUnit(cell, std::string(1, what), holder, atlas);
        auto* resolver = unit->GetGameObject()->GetComponent<ActionResolver>();
        resolver->group = (what == 'H' || what == 'h') ? 1 : what == 'G' ? 2 : 0;
        resolver->detectable = what != 'h';
        resolver->immovable = what == 'F';
        hub->units->Add(unit);
        if (what == 'O')
            actor = unit;
    }

    GridUnit* UnitAt(float x, float y) { return board->cells->Get(TessalyEngine::Vector2(x, y))->GetOccupantUnit(); }
    ActionResolver* InfoAt(float x, float y)
    {
        return board->cells->Get(TessalyEngine::Vector2(x, y))->GetOccupantInfo();
    }

    template <class Action> Action* Use()
    {
        Action* used = actor->GetGameObject()->AddComponent<Action>();
        used->owner = actor;
        used->targetCell = TessalyEngine::Vector2(6, 4);
        return used;
    }

    // The board with every cell of the acting unit's target set drawn as 'x'.
    std::vector<std::string> Drawn()
    {
        std::vector<std::string> rows(kBoard, kBoard + 9);
        for (int32_t i = 0; i < actor->targetCells->Count(); i++)
        {
            const TessalyEngine::Vector2 key = (*actor->targetCells)[i];
            rows[static_cast<size_t>(key.y)][static_cast<size_t>(key.x)] = 'x';
        }
        return rows;
    }

    // Runs the perform routine on the cell to its end; the frames it took.
    int32_t Perform(ActionScriptBase* used, float x, float y)
    {
        ended = false;
        const int32_t start = world.FramesRun();
        ProbeScriptAction::frame = 0;
        used->StartCoroutine(RunPerform(used, x, y).Get());
        EXPECT_TRUE(world.StepUntil(
            [&]
            {
                ProbeScriptAction::frame = world.FramesRun() - start;
                return ended;
            },
            600));
        return world.FramesRun() - start;
    }
    pravix::Routine RunPerform(ActionScriptBase* used, float x, float y)
    {
        co_yield used->StartCoroutine(
            used->MakePerformRoutine(pravix::NewObject<StrikeRecord>(TessalyEngine::Vector2(x, y))).Get());
        ended = true;
    }

    // Runs the routine and notes its end in `ended`.
    pravix::Routine Wait(pravix::Routine routine)
    {
        co_yield routine;
        ended = true;
    }

    GameTestWorld world;
    pravix::Ref<TessalyEngine::GameObject> holder;
    pravix::Ref<KiteAtlas> atlas;
    pravix::Ref<GridBoard> board;
    pravix::Ref<GameStateHub> hub;
    pravix::Ref<GridUnit> actor;
    pravix::Ref<ProbeScriptAction> action;
    bool ended = false;
};

} // namespace Game
