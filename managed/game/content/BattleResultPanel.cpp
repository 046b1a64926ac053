#include "managed/game/content/BattleResultPanel.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/SceneLoader.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/world/SceneRoles.h"

GAME_CLASS(BattleResultPanel, TessalyEngine::PravixBehaviour)
{
    c.Field("value", &Game::BattleResultPanel::value);
    c.Method("OnRetryButton", &Game::BattleResultPanel::OnRetryButton);
    c.Method("OnRestartButton", &Game::BattleResultPanel::OnRestartButton);
    c.Method("OnQuitButton", &Game::BattleResultPanel::OnQuitButton);
}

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
    GameStateHub::Instance()->Start();
}

void BattleResultPanel::OnQuitButton()
{
    GameStateHub::RestoreStageNames();
    SceneLoader::LoadScene(SceneRoles::HubScene());
}
} // namespace Game
