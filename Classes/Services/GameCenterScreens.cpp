#include "Classes/Services/GameCenterScreens.h"

#include "Platform/iOS/Services/GameCenterViewPresenter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"

namespace
{
ios::GameCenterViewPresenter& Presenter()
{
    static ios::GameCenterViewPresenter presenter;
    return presenter;
}
} // namespace

void GameCenterShowAchievementsUI()
{
    Presenter().PresentAchievements();
}

void GameCenterShowLeaderboardUI()
{
    Presenter().PresentLeaderboard(std::string(), ios::GameCenterViewPresenter::kTimeScopeAllTime);
}

void GameCenterShowSpecificLeaderboardUI(ManagedObjectPtr leaderboardIdentifier, int32_t timeScope)
{
    Presenter().PresentLeaderboard(ManagedStringToUTF8(leaderboardIdentifier).c_str(), timeScope);
}
