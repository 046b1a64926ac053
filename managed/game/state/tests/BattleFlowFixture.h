#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Object.h"
#include "managed/engine/Time.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SpawnRule.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/BreakableTarget.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/CountdownMarker.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/tests/DrawnUnits.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
// Ends every turn it sees given to a unit at once, as a player tapping through the battle would, and
// writes the battle's course into the fixture's transcript as it goes.
class TurnTapper : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TurnTapper, TessalyEngine::PravixBehaviour)
public:
    TurnTapper() = default;
    PRAVIX_MESSAGE(void, Update);

    std::vector<std::string>* transcript = nullptr;
    std::vector<int32_t>* frames = nullptr;
    int32_t frame = 0;
    bool tapping = true;
    // The stage panel hides itself after this many frames; negative, never.
    int32_t panelFrames = 10;
    // Leave the turns of units with a computer logic to the logic.
    bool leaveComputerTurns = false;

private:
    void Note(const std::string& line)
    {
        transcript->push_back(line);
        frames->push_back(frame);
    }
    int32_t lastRound = -100;
    int32_t lastStage = -100;
    bool lastLocked = false;
    bool bannerShown = false;
    int32_t panelShownFor = 0;
    std::vector<bool> doneBefore;
};

// A goal that counts its beginnings.
class CountedGoal : public ConditionRule
{
    PRAVIX_OBJECT(CountedGoal, ConditionRule)
public:
    CountedGoal() = default;
    void Begin() override { begun++; }
    int32_t begun = 0;
};

// A battle on the HUD of the scene: a board drawn as text (one line a row, the top line the highest row;
// '.' free, 'a'..'e' party units and 'A'..'E' units of group 1, listed party first in letter order), each
// unit with a view and two actions, the feed's stage panel and banners, and the entry in a mode whose stage
// is never cleared. The round loop is started by its name; a tapper ends every turn as it starts.
class BattleFlow : public ::testing::Test, public HudFixture
{
public:
    BattleFlow()
    {
        New(EffectSpawner::MarkerParentName());
        board = New("Board")->AddComponent<GridBoard>();
        GridBoard::SetInstance(board);
        board->cells = pravix::NewObject<GridBoard::CellTable>();
        board->currentLayout = New("Layout")->AddComponent<BoardLayout>();
        layer = New("Units");
        layer->AddComponent<KitePanel>();
        feed->statusView = New("Stage Panel")->AddComponent<KiteSprite>();
        feed->statusView->GetGameObject()->SetActive(false);
        feed->bannerA = New("Banner A")->AddComponent<KiteSpriteAnimation>();
        feed->bannerB = New("Banner B")->AddComponent<KiteSpriteAnimation>();
        feed->bannerA->GetGameObject()->SetActive(false);
        feed->bannerB->GetGameObject()->SetActive(false);
        // Only the feed's panels and routines are wanted, not its frame.
        feed->SetEnabled(false);
        feed->Start();
        ContentDatabase::currentSubEntryKind = static_cast<int32_t>(SubEntryKind::Defence);
        tapper = New("Tapper")->AddComponent<TurnTapper>();
        tapper->transcript = &transcript;
        tapper->frames = &frames;
    }
    ~BattleFlow() override
    {
        ContentDatabase::currentEntry = nullptr;
        ContentDatabase::currentSubEntryKind = 0;
        TessalyEngine::Time::SetTimeScale(1.0f);
    }

    void Draw(const std::vector<std::string>& rows)
    {
        const int32_t height = static_cast<int32_t>(rows.size());
        DrawnUnits placed;
        for (int32_t line = 0; line < height; line++)
            for (int32_t x = 0; x < static_cast<int32_t>(rows[line].size()); x++)
            {
                const char drawn = rows[line][x];
                TessalyEngine::GameObject* cellObject = New("Cell");
                cellObject->AddComponent<KiteSprite>();
                GridCell* cell = cellObject->AddComponent<GridCell>();
                cell->point = TessalyEngine::Vector2(static_cast<float>(x), static_cast<float>(height - 1 - line));
                cell->kind = GridCell::kFree;
                board->cells->Add(cell->point, cell);
                if (drawn == '.')
                    continue;
                GridUnit* unit = MakeUnit(std::string(1, drawn).c_str(), DrawnUnits::GroupOf(drawn));
                DrawnUnits::Place(unit, cell);
                placed.Add(drawn, unit);
            }
        placed.ListIn(hub);
    }

    GridUnit* MakeUnit(const char* name, int32_t group)
    {
        TessalyEngine::GameObject* object = New(name, layer);
        ActionResolver* info = object->AddComponent<ActionResolver>();
        info->group = group;
        info->maxHealth = 10;
        info->health = 10;
        GridUnit* unit = object->AddComponent<GridUnit>();
        AttachTestView(unit);
        unit->moveRange = 1;
        unit->memberId = GridUnit::kMemberlessId;
        unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        for (float range : {1.0f, 2.0f})
        {
            auto* action = object->AddComponent<ActionScriptBase>();
            action->owner = unit;
            action->range = range;
            unit->actions->Add(action);
        }
        return unit;
    }

    // A countdown crate on the board cell (x, 0) whose target is the round.
    static CountdownMarker* AddCountdown(const char* name, float x, int32_t round)
    {
        TessalyEngine::GameObject* object = HudFixture::New(name);
        object->AddComponent<KiteSprite>()->SetSpriteName(pravix::Str("crate_01"));
        object->AddComponent<ActionResolver>()->maxHealth = 1;
        auto* target = object->AddComponent<BreakableTarget>();
        target->sprite = object->GetComponent<KiteSprite>();
        target->gridPosition = TessalyEngine::Vector2(x, 0);
        HudFixture::New(CountdownMarker::LabelChildName(), object)->AddComponent<UILabel>();
        HudFixture::New(CountdownMarker::PulseChildName(), object);
        auto* marker = object->AddComponent<CountdownMarker>();
        marker->SetTarget(round);
        return marker;
    }

    GridUnit* Unit(int32_t index) { return (*hub->units)[index]; }
    void SetMode(SubEntryKind kind) { ContentDatabase::currentSubEntryKind = static_cast<int32_t>(kind); }
    // A rescue entry's reinforcement rule for a test about its waves, not its reinforcements: none come.
    void BringNoReinforcements() { entry->spawnRules->Add(pravix::NewObject<SpawnRule>()); }
    void StartRoundLoop() { hub->StartCoroutine(GameStateHub::RoundLoopName()); }
    // How many round loops run under the loop's name now.
    static int32_t RunningRoundLoops()
    {
        int32_t running = 0;
        for (const std::string& line : GameTestWorld::WaitingCoroutines())
            if (line.find("GameStateHub::MakeRoundLoop waiting") != std::string::npos)
                running++;
        return running;
    }
    // The frame of the transcript's first line, -1 without one.
    int32_t FrameOf(const std::string& line) const
    {
        for (size_t i = 0; i < transcript.size(); i++)
            if (transcript[i] == line)
                return frames[i];
        return -1;
    }
    std::vector<std::string> Lines(size_t count) const
    {
        return std::vector<std::string>(
            transcript.begin(), transcript.begin() + static_cast<std::ptrdiff_t>(std::min(count, transcript.size())));
    }

    pravix::Ref<GridBoard> board;
    pravix::Ref<TessalyEngine::GameObject> layer;
    pravix::Ref<TurnTapper> tapper;
    std::vector<std::string> transcript;
    std::vector<int32_t> frames;
};
} // namespace Game
