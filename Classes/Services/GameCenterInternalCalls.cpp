#include "Classes/Services/GameCenterInternalCalls.h"

#include "Classes/Services/GameCenterAchievements.h"
#include "Classes/Services/GameCenterBridge.h"
#include "Classes/Services/GcLeaderboardBridge.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

void RegisterGameCenterInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
#define GAMECENTER_CALL(member, function)                                                                              \
    Entry                                                                                                              \
    {                                                                                                                  \
        "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" member,                                        \
            reinterpret_cast<const void*>(&function)                                                                   \
    }
#define LEADERBOARD_CALL(member, function)                                                                             \
    Entry                                                                                                              \
    {                                                                                                                  \
        "TessalyEngine.SocialPlatforms.GameCenter.GcLeaderboard::" member, reinterpret_cast<const void*>(&function)    \
    }
    const Entry entries[] = {
        GAMECENTER_CALL("Internal_Authenticate", GameCenterAuthenticate),
        GAMECENTER_CALL("Internal_Authenticated", GameCenterIsAuthenticated),
        GAMECENTER_CALL("Internal_UserName", GameCenterUserName),
        GAMECENTER_CALL("Internal_UserID", GameCenterUserID),
        GAMECENTER_CALL("Internal_Underage", GameCenterIsUnderage),
        GAMECENTER_CALL("Internal_UserImage", GameCenterUserImage),
        GAMECENTER_CALL("Internal_LoadFriends", GameCenterLoadFriends),
        GAMECENTER_CALL("Internal_LoadUsers", GameCenterLoadUsers),
        GAMECENTER_CALL("Internal_LoadAchievementDescriptions", GameCenterLoadAchievementDescriptions),
        GAMECENTER_CALL("Internal_LoadAchievements", GameCenterLoadAchievements),
        GAMECENTER_CALL("Internal_ReportProgress", GameCenterReportProgress),
        GAMECENTER_CALL("Internal_ResetAllAchievements", GameCenterResetAllAchievements),
        GAMECENTER_CALL("Internal_ShowDefaultAchievementBanner", GameCenterSetShowDefaultAchievementBanner),
        GAMECENTER_CALL("Internal_ReportScore", GameCenterReportScore),
        GAMECENTER_CALL("Internal_LoadScores(System.String,System.Object)", GameCenterLoadScores),
        LEADERBOARD_CALL("Internal_LoadScores", GcLeaderboardLoadScores),
        LEADERBOARD_CALL("Loading", GcLeaderboardIsLoading),
        LEADERBOARD_CALL("Dispose", GcLeaderboardDispose),
    };
#undef LEADERBOARD_CALL
#undef GAMECENTER_CALL
    for (const Entry& entry : entries)
        RegisterInternalCall(entry.name, entry.function);
}
