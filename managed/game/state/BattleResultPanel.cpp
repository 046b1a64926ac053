#include "managed/game/state/BattleResultPanel.h"

#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/SceneRoles.h"
#include "managed/game/state/GameStateHub.h"

GAME_CLASS(BattleResultPanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void BattleResultPanel::OnRetryButton()
{
    if (value == 0)
        GameStateHub::Instance()->ResumeBattle();
    GetGameObject()->SetActive(false);
}

void BattleResultPanel::OnRestartButton()
{
    // The hub's Start leaves the loss standing, and a lost battle shows this panel again at once: the battle
    // starting over is not lost, and the panel goes as the retry's does.
    GameStateHub* hub = GameStateHub::Instance();
    hub->battleOver = false;
    hub->Start();
    GetGameObject()->SetActive(false);
}

void BattleResultPanel::OnQuitButton()
{
    GameStateHub::RestoreStageNames();
    SceneLoader::LoadScene(SceneRoles::HubScene());
}
} // namespace Game
