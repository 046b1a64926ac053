#pragma once

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/tests/LoadedTextTables.h"
#include "managed/game/actions/tests/NumberedFrames.h"
#include "managed/game/actions/tests/PanelBoard.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

namespace Game
{
// A battle board drawn row by row, y = 0 first: '.' open, '#' blocked, '@' the acting unit (side 0), a
// lowercase letter a unit of side 0, an uppercase one a unit of side 1, a digit a unit of side 2; each unit
// is named by its character ("Owner" for '@'), stands with 50 health and attack 10 (upper bound 11), and
// joins the hub's units in reading order. Every animation the strikes play has 24 frames of 0.1 s.
// Transcript() runs an action's script to its end on the fixed clock and answers its steps, each after the
// frame it came in, with what the board showed change meanwhile: health and cells.
class StrikeFamily : public testing::Test
{
public:
    explicit StrikeFamily(std::vector<std::string> rows = {"@X"})
    {
        pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
        holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Units"));
        atlas = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Atlas"))->AddComponent<KiteAtlas>();
        for (const char* animation : kAnimations)
            AddNumberedFrames(atlas, animation, 24);
        LoadTextTables();
        auto* cameraObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Camera"));
        cameraObject->AddComponent<TessalyEngine::Camera>()->SetOrthographic(true);
        camera = cameraObject->AddComponent<CameraController>();
        camera->viewRoot = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("View Root"));
        board = MakePanelBoard();
        hub = GameStateHub::Instance();
        hub->units = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
        Draw(rows);
        world.Step();
    }
    ~StrikeFamily() override { ActionSteps::stepWatcher = nullptr; }

    static constexpr const char* kAnimations[] = {
        "action",         "spell",         "finish",        "cast",        "attack",       "strike",
        "idle",           "hurt",          "double_cast",   "double_hurt", "crush_impact", "shove",
        "steady",         "smash",         "bonus_lunge",   "swipe",       "jab",          "push_cast",
        "scatter_cast",   "targeted_push", "heavy_cast",    "firm_cast",   "afflict_cast", "charge_cast",
        "charge_run",     "charge_land",   "dash_cast",     "dash_run",    "burst_cast",   "blast_cast",
        "trample_windup", "trample_run",   "trample_close", "rampage",     "walk",         "lunge",
        "rest",           "scatter",       "boss_vanish",   "boss_appear", "devour"};

    // The layout's cells start before the units enter them, as the battle's board does.
    void Draw(const std::vector<std::string>& rows)
    {
        for (size_t y = 0; y < rows.size(); y++)
            for (size_t x = 0; x < rows[y].size(); x++)
                LayPanelCell(board, static_cast<float>(x), static_cast<float>(y), rows[y][x]);
        world.Step();
        for (size_t y = 0; y < rows.size(); y++)
            for (size_t x = 0; x < rows[y].size(); x++)
                Occupy(static_cast<float>(x), static_cast<float>(y), rows[y][x]);
    }

    void Occupy(float x, float y, char what)
    {
        if (what == '.' || what == '#')
            return;
        GridUnit* unit = EnterPanelUnit(CellAt(x, y), what == '@' ? "Owner" : std::string(1, what), holder, atlas);
        unit->attackValue = 10;
        unit->attackValueB = 11;
        auto* resolver = unit->GetGameObject()->GetComponent<ActionResolver>();
        resolver->group = (what >= 'A' && what <= 'Z') ? 1 : (what >= '0' && what <= '9') ? 2 : 0;
        hub->units->Add(unit);
        if (what == '@')
            owner = unit;
    }

    GridUnit* Unit(const char* name)
    {
        for (int32_t i = 0; i < hub->units->Count(); i++)
            if (TessalyEngine::Object::IsAlive((*hub->units)[i]) &&
                (*hub->units)[i]->GetGameObject()->GetName()->ToUTF8() == name)
                return (*hub->units)[i];
        return nullptr;
    }
    ActionResolver* Info(const char* name) { return Unit(name)->GetInfo(); }
    GridCell* CellAt(float x, float y) { return board->cells->Get(TessalyEngine::Vector2(x, y)); }

    // An action of the class on the acting unit, aimed at the cell.
    template <class Action> Action* Use(float x, float y)
    {
        Action* used = owner->GetGameObject()->AddComponent<Action>();
        used->owner = owner;
        used->targetCell = TessalyEngine::Vector2(x, y);
        if (Unit("Owner") != nullptr)
        {
            GridCell* cell = CellAt(x, y);
            if (cell != nullptr && cell->GetOccupantInfo() != nullptr)
            {
                used->targetInfo = cell->GetOccupantInfo();
                used->targetUnit = cell->GetOccupantUnit();
            }
        }
        return used;
    }
    // The cells of the owner's target set, in order.
    void Targets(std::initializer_list<std::pair<float, float>> cells)
    {
        for (const auto& [x, y] : cells)
            owner->targetCells->Add(TessalyEngine::Vector2(x, y));
    }

    // Runs the action's script to its end (within the frames), noting its steps; false when it did not end.
    bool Run(ActionScriptBase* used, int32_t maxFrames = 1500)
    {
        performed = used;
        ended = false;
        lines.clear();
        current = this;
        start = world.FramesRun();
        ActionSteps::stepWatcher = &Noted;
        health_.clear();
        cells_.clear();
        Observe();
        performed->StartCoroutine(RunScript().Get());
        const bool done = world.StepUntil(
            [&]
            {
                Observe();
                // A script that takes its own unit away ends with it.
                return ended || !TessalyEngine::Object::IsAlive(performed);
            },
            maxFrames);
        ActionSteps::stepWatcher = nullptr;
        return done;
    }
    // The steps and changes of the run, "<frame> <line>".
    std::vector<std::string> Transcript(ActionScriptBase* used, int32_t maxFrames = 1500)
    {
        EXPECT_TRUE(Run(used, maxFrames));
        return lines;
    }
    // The steps of a run that begin with one of the kinds, in order, without their frames.
    static std::vector<std::string> StepsOf(const std::vector<std::string>& transcript,
                                            std::initializer_list<std::string_view> kinds)
    {
        std::vector<std::string> steps;
        for (const std::string& line : transcript)
        {
            const std::string step = line.substr(line.find(' ') + 1);
            for (std::string_view kind : kinds)
                if (step.starts_with(kind))
                {
                    steps.push_back(step);
                    break;
                }
        }
        return steps;
    }
    // The units a run struck, in order, by their one-character names.
    static std::vector<std::string> StruckIn(const std::vector<std::string>& transcript)
    {
        std::vector<std::string> struck;
        for (const std::string& step : StepsOf(transcript, {"hit "}))
            struck.push_back(step.substr(4, 1));
        return struck;
    }
    // Lets what the script left running (resolutions, pushes) end.
    void Settle(int32_t frames = 150) { world.Step(frames); }

    // The board's kinds and occupants: '#' blocked, '.' open, an occupied cell its unit's character, '?' an
    // occupied cell without a listed unit; then each listed unit whose cell does not hold it.
    std::vector<std::string> Dump(int32_t width, int32_t height)
    {
        std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), ' '));
        for (int32_t y = 0; y < height; y++)
            for (int32_t x = 0; x < width; x++)
            {
                GridCell* cell = CellAt(static_cast<float>(x), static_cast<float>(y));
                char shown = '#';
                if (cell->kind == GridCell::kFree || cell->kind == GridCell::kFallen)
                    shown = '.';
                else if (cell->kind == GridCell::kOccupied)
                {
                    GridUnit* unit = cell->GetOccupantUnit();
                    const std::string name = unit != nullptr ? unit->GetGameObject()->GetName()->ToUTF8() : "?";
                    shown = name == "Owner" ? '@' : name[0];
                }
                rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = shown;
            }
        for (int32_t i = 0; i < hub->units->Count(); i++)
        {
            GridUnit* unit = (*hub->units)[i];
            if (!TessalyEngine::Object::IsAlive(unit))
            {
                rows.push_back("a listed unit no longer exists");
                continue;
            }
            GridCell* cell = CellAt(unit->cellX, unit->cellY);
            if (cell == nullptr || cell->kind != GridCell::kOccupied || cell->GetOccupantUnit() != unit)
                rows.push_back(unit->GetGameObject()->GetName()->ToUTF8() + " is not on its cell");
        }
        return rows;
    }

    GameTestWorld world;
    pravix::Ref<TessalyEngine::GameObject> holder;
    pravix::Ref<KiteAtlas> atlas;
    pravix::Ref<CameraController> camera;
    pravix::Ref<GridBoard> board;
    pravix::Ref<GameStateHub> hub;
    pravix::Ref<GridUnit> owner;
    pravix::Ref<ActionScriptBase> performed;
    std::vector<std::string> lines;
    bool ended = false;

private:
    pravix::Routine RunScript()
    {
        co_yield performed->StartCoroutine(performed->MakeActionRoutine(performed->CurrentStrike()).Get());
        Line("end");
        ended = true;
    }
    void Line(const std::string& text) { lines.push_back(std::to_string(world.FramesRun() - start) + " " + text); }
    static void Noted(const std::string& text) { current->Line(text); }
    // Health and cell changes since the last look.
    void Observe()
    {
        for (int32_t i = 0; i < hub->units->Count(); i++)
        {
            GridUnit* unit = (*hub->units)[i];
            if (!TessalyEngine::Object::IsAlive(unit))
                continue;
            const std::string name = unit->GetGameObject()->GetName()->ToUTF8();
            const int32_t health = unit->GetInfo()->health;
            const std::pair<float, float> cell(unit->cellX, unit->cellY);
            auto seen = health_.find(name);
            if (seen != health_.end() && seen->second != health)
                Line("health " + name + " " + std::to_string(health));
            auto was = cells_.find(name);
            if (was != cells_.end() && was->second != cell)
                Line(name + " to " + ActionSteps::Number(cell.first) + "," + ActionSteps::Number(cell.second));
            health_[name] = health;
            cells_[name] = cell;
        }
    }

    static inline StrikeFamily* current = nullptr;
    int32_t start = 0;
    std::map<std::string, int32_t> health_;
    std::map<std::string, std::pair<float, float>> cells_;
};
} // namespace Game
