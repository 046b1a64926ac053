#include "managed/game/state/GameStateHub.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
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
