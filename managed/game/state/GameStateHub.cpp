#include "managed/game/state/GameStateHub.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/actions/ActionResolver.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/CountdownMarker.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(GameStateHub, TessalyEngine::PravixBehaviour)
{
    c.Field("units", &Game::GameStateHub::units);
    c.Field("activeIndex", &Game::GameStateHub::activeIndex);
    c.Field("partySize", &Game::GameStateHub::partySize);
    c.Field("stageIndex", &Game::GameStateHub::stageIndex);
    c.Field("countdownMarkers", &Game::GameStateHub::countdownMarkers);
    c.Field("inputLocked", &Game::GameStateHub::inputLocked);
    c.Field("preparedAmount", &Game::GameStateHub::preparedAmount);
    c.Field("carriedValue", &Game::GameStateHub::carriedValue);
    c.Field("introRunning", &Game::GameStateHub::introRunning);
    c.Field("firstStage", &Game::GameStateHub::firstStage);
    c.Field("roundNumber", &Game::GameStateHub::roundNumber);
    c.Field("actionCount", &Game::GameStateHub::actionCount);
    c.Field("counterA", &Game::GameStateHub::counterA);
    c.Field("counterB", &Game::GameStateHub::counterB);
    c.Field("eventFlag", &Game::GameStateHub::eventFlag);
    c.Field("defeatCount", &Game::GameStateHub::defeatCount);
}

namespace Game
{
GameStateHub::GameStateHub()
    : units(pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>()),
      countdownMarkers(pravix::NewObject<pravix::List<pravix::Ref<CountdownMarker>>>())
{
}

GridUnit* GameStateHub::GetActiveUnit()
{
    if (activeIndex < 0 || activeIndex >= units->Count())
        return nullptr;
    return (*units)[activeIndex];
}

GameStateHub* GameStateHub::Instance()
{
    if (!TessalyEngine::Object::IsAlive(instance))
        instance = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<GameStateHub>();
    return instance;
}

void GameStateHub::Awake()
{
    instance = this;
}
} // namespace Game

namespace Game
{
pravix::List<pravix::Ref<GridUnit>>* GameStateHub::CopyUnits()
{
    auto* party = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    for (int32_t i = 0; i < partySize && i < units->Count(); i++)
        party->Add((*units)[i]);
    return party;
}

pravix::List<pravix::Ref<GridUnit>>* GameStateHub::ListActiveSideOneUnits()
{
    auto* found = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!TessalyEngine::Object::IsAlive(unit) || !unit->GetGameObject()->GetActiveInHierarchy())
            continue;
        ActionResolver* info = unit->GetInfo();
        if (info->group == 1 && info->GetEnabled())
            found->Add(unit);
    }
    return found;
}
} // namespace Game
