#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/BoardObject.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
// A battle board for the hub's scripted commands: every drawn unit is memberless (content index = its
// place in the unit list) with a view whose atlas holds the frames each test names, and one frame of each
// animation the commands play otherwise, on a layout whose board points the tests add. Cells sit at their
// grid point, kSpacing apart.
class HubCommandFixture : public BattleFixture
{
public:
    HubCommandFixture()
    {
        pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
        layer = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Units"));
        layer->AddComponent<KitePanel>();
        atlas = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Atlas"))->AddComponent<KiteAtlas>();
        for (const char* animation : kCommandAnimations)
            AddFrame((std::string(animation) + "_00").c_str());
        layout = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Layout"))->AddComponent<BoardLayout>();
        layout->boardObjects = pravix::NewObject<pravix::List<pravix::Ref<BoardObject>>>();
        board->currentLayout = layout;
        lists = GameContentLists::Instance();
        lists->markedUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
        lists->unitNames = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        lists->secondNames = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    }

    // Draws the board, spaces its cells and gives every unit its view.
    void Build(const std::vector<std::string>& rows)
    {
        Draw(rows);
        const int32_t height = static_cast<int32_t>(rows.size());
        for (int32_t line = 0; line < height; line++)
            for (int32_t x = 0; x < static_cast<int32_t>(rows[line].size()); x++)
                if (rows[line][x] != ' ')
                    Cell(static_cast<float>(x), static_cast<float>(height - 1 - line))
                        ->GetTransform()
                        ->SetPosition(TessalyEngine::Vector3(x * kSpacing, (height - 1 - line) * kSpacing, 0));
        for (int32_t i = 0; i < hub->units->Count(); i++)
            Prepare(Unit(i), i);
    }

    void Prepare(GridUnit* unit, int32_t index)
    {
        unit->GetTransform()->SetParent(layer->GetTransform(), false);
        unit->GetTransform()->SetPosition(Cell(unit->cellX, unit->cellY)->GetStandPoint());
        SpriteView* view = AttachTestView(unit);
        view->defaultAtlas = atlas;
        view->sprite->SetAtlas(atlas);
        unit->memberId = GridUnit::kMemberlessId;
        unit->contentIndex = index;
        unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    }

    // Frames of an animation for every drawn unit's name.
    void AddFrames(const char* animation, int32_t count)
    {
        for (int32_t u = 0; u < hub->units->Count(); u++)
            for (int32_t frame = 0; frame < count; frame++)
            {
                char number[16];
                std::snprintf(number, sizeof number, "%02d", frame);
                AddFrame(("special-" + Unit(u)->GetGameObject()->GetName()->ToUTF8() + "_" + animation + "_" + number)
                             .c_str());
            }
    }

    void AddFrame(const char* name)
    {
        auto* data = pravix::NewObject<KiteSpriteData>();
        data->name = pravix::Str(name);
        atlas->spriteList->Add(data);
    }

    BoardObject* AddPoint(const char* name, float x, float y)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
        object->GetTransform()->SetParent(layout->GetTransform(), false);
        BoardObject* point = object->AddComponent<BoardObject>();
        point->gridPosition = TessalyEngine::Vector2(x, y);
        layout->boardObjects->Add(point);
        return point;
    }

    // Starts the routine on the hub; the frames until it ends, -1 past the limit.
    // afterFirstStep runs once the routine has taken its first step, before any frame.
    int32_t Play(pravix::Routine routine, int32_t limit = 600, const std::function<void()>& afterFirstStep = {})
    {
        auto done = std::make_shared<bool>(false);
        hub->StartCoroutine(Watch(hub, std::move(routine), done).Get());
        if (afterFirstStep)
            afterFirstStep();
        for (int32_t frames = 0; frames <= limit; frames++)
        {
            if (*done)
                return frames;
            world.Step();
        }
        return -1;
    }

    static pravix::Routine Watch(GameStateHub* on, pravix::Routine routine, std::shared_ptr<bool> done)
    {
        co_yield on->StartCoroutine(routine.Get());
        *done = true;
    }

    static int32_t Frames(float seconds) { return static_cast<int32_t>(seconds * GameTestWorld::kFramesPerSecond); }

    static constexpr float kSpacing = 10.0f;
    // The bare names a unit falls back to when the atlas has none of its own.
    static constexpr const char* kCommandAnimations[] = {"rest",   "idle",    "walk", "move",   "appear",
                                                         "vanish", "restore", "hit",  "gather", "unleash",
                                                         "crawl",  "charge",  "dash", "land"};
    pravix::Ref<TessalyEngine::GameObject> layer;
    pravix::Ref<KiteAtlas> atlas;
    pravix::Ref<BoardLayout> layout;
    pravix::Ref<GameContentLists> lists;
};
} // namespace Game
