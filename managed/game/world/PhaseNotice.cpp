#include "managed/game/world/PhaseNotice.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"

GAME_CLASS(PhaseNotice, TessalyEngine::PravixBehaviour)
{
    c.Field("notice", &Game::PhaseNotice::notice);
}

namespace Game
{
void PhaseNotice::Update()
{
    GameStateHub* hub = GameStateHub::Instance();
    const bool othersMove = hub->inputLocked && !hub->introRunning;
    if (notice->GetActiveSelf() != othersMove)
        notice->SetActive(othersMove);
}
} // namespace Game
