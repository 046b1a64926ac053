#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"

// The internal calls of the platform services that the application shell implements: Game Center and
// notifications. Same form as InternalCallList.h, which lists them with the rest; the shell registers
// these blocks, the engine's bindings the others. Strings, arrays and callbacks travel as
// pravix::Object*; the calendar enumerations as their 32-bit values.

// TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform
#define TESSALY_GAME_CENTER_INTERNAL_CALLS(X)                                                                          \
    X(GameCenterAuthenticate, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform", "Internal_Authenticate",  \
      "()", void())                                                                                                    \
    X(GameCenterIsAuthenticated, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform",                        \
      "Internal_Authenticated", "()", bool())                                                                          \
    X(GameCenterUserName, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform", "Internal_UserName", "()",    \
      pravix::Object*())                                                                                               \
    X(GameCenterUserID, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform", "Internal_UserID", "()",        \
      pravix::Object*())                                                                                               \
    X(GameCenterIsUnderage, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform", "Internal_Underage", "()",  \
      bool())                                                                                                          \
    X(GameCenterUserImage, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform", "Internal_UserImage", "()",  \
      pravix::Object*())                                                                                               \
    X(GameCenterLoadFriends, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform", "Internal_LoadFriends",    \
      "(System.Object)", void(pravix::Object*))                                                                        \
    X(GameCenterLoadUsers, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform", "Internal_LoadUsers",        \
      "(System.String[],System.Object)", void(pravix::Object*, pravix::Object*))                                       \
    X(GameCenterLoadAchievementDescriptions, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform",            \
      "Internal_LoadAchievementDescriptions", "(System.Object)", void(pravix::Object*))                                \
    X(GameCenterLoadAchievements, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform",                       \
      "Internal_LoadAchievements", "(System.Object)", void(pravix::Object*))                                           \
    X(GameCenterReportProgress, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform",                         \
      "Internal_ReportProgress", "(System.String,System.Double,System.Object)",                                        \
      void(pravix::Object*, double, pravix::Object*))                                                                  \
    X(GameCenterResetAllAchievements, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform",                   \
      "Internal_ResetAllAchievements", "()", void())                                                                   \
    X(GameCenterSetShowDefaultAchievementBanner, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform",        \
      "Internal_ShowDefaultAchievementBanner", "(System.Boolean)", void(bool))                                         \
    X(GameCenterReportScore, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform", "Internal_ReportScore",    \
      "(System.Int64,System.String,System.Object)", void(int64_t, pravix::Object*, pravix::Object*))                   \
    X(GameCenterLoadScores, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform", "Internal_LoadScores",      \
      "(System.String,System.Object)", void(pravix::Object*, pravix::Object*))                                         \
    X(GameCenterShowAchievementsUI, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform",                     \
      "Internal_ShowAchievementsUI", "()", void())                                                                     \
    X(GameCenterShowLeaderboardUI, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform",                      \
      "Internal_ShowLeaderboardUI", "()", void())                                                                      \
    X(GameCenterShowSpecificLeaderboardUI, "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform",              \
      "Internal_ShowSpecificLeaderboardUI", "(System.String,System.Int32)", void(pravix::Object*, int32_t))

// TessalyEngine.SocialPlatforms.GameCenter.GcLeaderboard
#define TESSALY_GC_LEADERBOARD_INTERNAL_CALLS(X)                                                                       \
    X(GcLeaderboardLoadScores, "TessalyEngine.SocialPlatforms.GameCenter.GcLeaderboard", "Internal_LoadScores",        \
      "(System.String,System.Int32,System.Int32,System.String[],System.Int32,System.Int32,System.Object)",             \
      void(pravix::Object*, pravix::Object*, int32_t, int32_t, pravix::Object*, int32_t, int32_t, pravix::Object*))    \
    X(GcLeaderboardIsLoading, "TessalyEngine.SocialPlatforms.GameCenter.GcLeaderboard", "Loading", "()",               \
      bool(pravix::Object*))                                                                                           \
    X(GcLeaderboardDispose, "TessalyEngine.SocialPlatforms.GameCenter.GcLeaderboard", "Dispose", "()",                 \
      void(pravix::Object*))

// TessalyEngine.iOS.LocalNotification
#define TESSALY_LOCAL_NOTIFICATION_INTERNAL_CALLS(X)                                                                   \
    X(LocalNotificationInitWrapper, "TessalyEngine.iOS.LocalNotification", "InitWrapper", "()", void(pravix::Object*)) \
    X(LocalNotificationDestroy, "TessalyEngine.iOS.LocalNotification", "Destroy", "()", void(pravix::Object*))         \
    X(LocalNotificationGetFireDate, "TessalyEngine.iOS.LocalNotification", "GetFireDate", "()",                        \
      double(pravix::Object*))                                                                                         \
    X(LocalNotificationSetFireDate, "TessalyEngine.iOS.LocalNotification", "SetFireDate", "(System.Double)",           \
      void(pravix::Object*, double))                                                                                   \
    X(LocalNotificationGetTimeZone, "TessalyEngine.iOS.LocalNotification", "get_timeZone", "()",                       \
      pravix::Object*(pravix::Object*))                                                                                \
    X(LocalNotificationSetTimeZone, "TessalyEngine.iOS.LocalNotification", "set_timeZone", "(System.String)",          \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(LocalNotificationGetRepeatInterval, "TessalyEngine.iOS.LocalNotification", "get_repeatInterval", "()",           \
      int32_t(pravix::Object*))                                                                                        \
    X(LocalNotificationSetRepeatInterval, "TessalyEngine.iOS.LocalNotification", "set_repeatInterval",                 \
      "(TessalyEngine.iOS.CalendarUnit)", void(pravix::Object*, int32_t))                                              \
    X(LocalNotificationGetRepeatCalendar, "TessalyEngine.iOS.LocalNotification", "get_repeatCalendar", "()",           \
      int32_t(pravix::Object*))                                                                                        \
    X(LocalNotificationSetRepeatCalendar, "TessalyEngine.iOS.LocalNotification", "set_repeatCalendar",                 \
      "(TessalyEngine.iOS.CalendarIdentifier)", void(pravix::Object*, int32_t))                                        \
    X(LocalNotificationGetAlertBody, "TessalyEngine.iOS.LocalNotification", "get_alertBody", "()",                     \
      pravix::Object*(pravix::Object*))                                                                                \
    X(LocalNotificationSetAlertBody, "TessalyEngine.iOS.LocalNotification", "set_alertBody", "(System.String)",        \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(LocalNotificationGetAlertAction, "TessalyEngine.iOS.LocalNotification", "get_alertAction", "()",                 \
      pravix::Object*(pravix::Object*))                                                                                \
    X(LocalNotificationSetAlertAction, "TessalyEngine.iOS.LocalNotification", "set_alertAction", "(System.String)",    \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(LocalNotificationGetAlertLaunchImage, "TessalyEngine.iOS.LocalNotification", "get_alertLaunchImage", "()",       \
      pravix::Object*(pravix::Object*))                                                                                \
    X(LocalNotificationSetAlertLaunchImage, "TessalyEngine.iOS.LocalNotification", "set_alertLaunchImage",             \
      "(System.String)", void(pravix::Object*, pravix::Object*))                                                       \
    X(LocalNotificationGetSoundName, "TessalyEngine.iOS.LocalNotification", "get_soundName", "()",                     \
      pravix::Object*(pravix::Object*))                                                                                \
    X(LocalNotificationSetSoundName, "TessalyEngine.iOS.LocalNotification", "set_soundName", "(System.String)",        \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(LocalNotificationGetHasAction, "TessalyEngine.iOS.LocalNotification", "get_hasAction", "()",                     \
      bool(pravix::Object*))                                                                                           \
    X(LocalNotificationSetHasAction, "TessalyEngine.iOS.LocalNotification", "set_hasAction", "(System.Boolean)",       \
      void(pravix::Object*, bool))                                                                                     \
    X(LocalNotificationGetBadge, "TessalyEngine.iOS.LocalNotification", "get_applicationIconBadgeNumber", "()",        \
      int32_t(pravix::Object*))                                                                                        \
    X(LocalNotificationSetBadge, "TessalyEngine.iOS.LocalNotification", "set_applicationIconBadgeNumber",              \
      "(System.Int32)", void(pravix::Object*, int32_t))                                                                \
    X(LocalNotificationGetDefaultSoundName, "TessalyEngine.iOS.LocalNotification", "get_defaultSoundName", "()",       \
      pravix::Object*())                                                                                               \
    X(LocalNotificationGetUserInfo, "TessalyEngine.iOS.LocalNotification", "get_userInfo", "()",                       \
      pravix::Object*(pravix::Object*))                                                                                \
    X(LocalNotificationSetUserInfo, "TessalyEngine.iOS.LocalNotification", "set_userInfo",                             \
      "(System.Collections.IDictionary)", void(pravix::Object*, pravix::Object*))

// TessalyEngine.iOS.RemoteNotification
#define TESSALY_REMOTE_NOTIFICATION_INTERNAL_CALLS(X)                                                                  \
    X(RemoteNotificationGetAlertBody, "TessalyEngine.iOS.RemoteNotification", "get_alertBody", "()",                   \
      pravix::Object*(pravix::Object*))                                                                                \
    X(RemoteNotificationGetHasAction, "TessalyEngine.iOS.RemoteNotification", "get_hasAction", "()",                   \
      bool(pravix::Object*))                                                                                           \
    X(RemoteNotificationGetBadge, "TessalyEngine.iOS.RemoteNotification", "get_applicationIconBadgeNumber", "()",      \
      int32_t(pravix::Object*))                                                                                        \
    X(RemoteNotificationGetSoundName, "TessalyEngine.iOS.RemoteNotification", "get_soundName", "()",                   \
      pravix::Object*(pravix::Object*))                                                                                \
    X(RemoteNotificationGetUserInfo, "TessalyEngine.iOS.RemoteNotification", "get_userInfo", "()",                     \
      pravix::Object*(pravix::Object*))                                                                                \
    X(RemoteNotificationDestroy, "TessalyEngine.iOS.RemoteNotification", "Destroy", "()", void(pravix::Object*))

#define TESSALY_SERVICE_INTERNAL_CALLS(X)                                                                              \
    TESSALY_GAME_CENTER_INTERNAL_CALLS(X)                                                                              \
    TESSALY_GC_LEADERBOARD_INTERNAL_CALLS(X)                                                                           \
    TESSALY_LOCAL_NOTIFICATION_INTERNAL_CALLS(X)                                                                       \
    TESSALY_REMOTE_NOTIFICATION_INTERNAL_CALLS(X)
