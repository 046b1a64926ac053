#include "Platform/iOS/Services/GameCenterViewPresenter.h"

#include "Platform/iOS/SystemLog.h"

namespace ios
{
void GameCenterViewPresenter::PresentAchievements()
{
    Log("Game Center achievements view requested: no Game Center screens here, nothing shown\n");
}

void GameCenterViewPresenter::PresentLeaderboard(const std::string& leaderboardIdentifier, int timeScope)
{
    Log("Game Center leaderboard view requested (leaderboard '%s', time scope %d): no Game Center screens here, "
        "nothing shown\n",
        leaderboardIdentifier.c_str(), timeScope);
}
} // namespace ios
