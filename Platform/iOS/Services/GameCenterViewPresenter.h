#pragma once
#include <string>

namespace ios
{
// Game Center's own screens: the achievements view and the leaderboard view. This platform has none to
// show, so each presentation is written to the system log and nothing appears; the caller carries on as
// if the screen had been dismissed at once.
class GameCenterViewPresenter
{
public:
    enum TimeScope
    {
        kTimeScopeToday = 0,
        kTimeScopeWeek = 1,
        kTimeScopeAllTime = 2,
    };

    void PresentAchievements();
    // An empty leaderboard identifier is the view of every leaderboard.
    void PresentLeaderboard(const std::string& leaderboardIdentifier, int timeScope);
};
} // namespace ios
