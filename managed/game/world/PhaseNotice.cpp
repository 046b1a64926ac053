#include "managed/game/world/PhaseNotice.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/MessageFeed.h"

GAME_CLASS(PhaseNotice, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void PhaseNotice::Update()
{
    GameStateHub* hub = GameStateHub::Instance();
    // The input stays locked from the battle's set-up to its first round and after its end; the stage
    // panel shown then is no one's turn.
    MessageFeed* feed = MessageFeed::Instance();
    const bool stagePanelShown = feed != nullptr && TessalyEngine::Object::IsAlive(feed->statusView) &&
                                 feed->statusView->GetGameObject()->GetActiveInHierarchy();
    const bool othersMove =
        hub->inputLocked && !hub->introRunning && !stagePanelShown && !hub->battleFinished && !hub->battleOver;
    if (notice->GetActiveSelf() != othersMove)
        notice->SetActive(othersMove);
}
} // namespace Game
