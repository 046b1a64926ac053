#pragma once
#include <cstdint>

#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/GameCenterRecords.h"
#include "managed/engine/SocialResults.h"

// The social platform over the shell's Game Center layer: requests go out through internal calls, answers
// come back through the static callbacks below, which native code calls by name on the main thread.
namespace TessalyEngine::SocialPlatforms::GameCenter
{
using BoolCallback = pravix::Delegate<void(bool)>;
using AuthenticateCallback = pravix::Delegate<void(bool, pravix::String*)>;
using DescriptionsCallback = pravix::Delegate<void(pravix::Array<pravix::Ref<AchievementDescription>>*)>;
using AchievementsCallback = pravix::Delegate<void(pravix::Array<pravix::Ref<Achievement>>*)>;
using ScoresCallback = pravix::Delegate<void(pravix::Array<pravix::Ref<Score>>*)>;
using UsersCallback = pravix::Delegate<void(pravix::Array<pravix::Ref<UserProfile>>*)>;

// One score request of a leaderboard; holds the native request until it is disposed of.
class GcLeaderboard : public pravix::Object
{
    PRAVIX_OBJECT(GcLeaderboard, pravix::Object)
public:
    GcLeaderboard() = default;
    explicit GcLeaderboard(Leaderboard* board) : m_GenericLeaderboard(board) {}

    bool Contains(Leaderboard* board) const { return m_GenericLeaderboard.Get() == board; }
    void LoadScores(pravix::String* id, int32_t from, int32_t count, pravix::Array<pravix::Ref<pravix::String>>* ids,
                    int32_t userScope, int32_t timeScope, pravix::Object* callback);
    bool Loading();
    void Dispose();
    void Finalize() override { Dispose(); }

    PRAVIX_MESSAGE(void, SetScores, pravix::Array<GcScoreData>* scores);
    PRAVIX_MESSAGE(void, SetLocalScore, GcScoreData score);
    PRAVIX_MESSAGE(void, SetMaxRange, pravix::Object* boxedRange);
    PRAVIX_MESSAGE(void, SetTitle, pravix::String* title);

    PRAVIX_FIELD(m_InternalLeaderboard, pravix::kFieldPrivate, intptr_t) = 0;
    PRAVIX_FIELD(m_GenericLeaderboard, pravix::kFieldPrivate, pravix::Ref<Leaderboard>);
};

class GameCenterPlatform : public pravix::Object
{
    PRAVIX_OBJECT(GameCenterPlatform, pravix::Object)
public:
    GameCenterPlatform() = default;

    LocalUser* GetLocalUser();
    void AuthenticateAdapter(LocalUser* user, BoolCallback* callback);
    void Authenticate(LocalUser* user, AuthenticateCallback* callback);
    bool VerifyAuthentication();
    void LoadFriends(LocalUser* user, BoolCallback* callback);
    void LoadAchievementDescriptions(DescriptionsCallback* callback);
    void ReportProgress(pravix::String* id, double percent, BoolCallback* callback);
    void LoadAchievements(AchievementsCallback* callback);
    void ReportScore(int64_t score, pravix::String* board, BoolCallback* callback);
    void LoadScores(pravix::String* board, ScoresCallback* callback);
    void LoadLeaderboardScores(pravix::Object* board, BoolCallback* callback);
    bool GetLoading(pravix::Object* board);
    void LoadUsers(pravix::Array<pravix::Ref<pravix::String>>* ids, UsersCallback* callback);
    Leaderboard* CreateLeaderboard();
    Achievement* CreateAchievement();
    void ShowAchievementsUI();
    void ShowLeaderboardUI();
    static void ResetAllAchievements(BoolCallback* callback);
    static void ShowDefaultAchievementCompletionBanner(bool value);
    static void ShowLeaderboardUIFor(pravix::String* leaderboardId, int32_t timeScope);

    // Called by native code by name.
    PRAVIX_STATIC_MESSAGE(void, AuthenticateCallbackWrapper, int32_t result, pravix::String* error);
    static void PopulateLocalUser();
    PRAVIX_STATIC_MESSAGE(void, ClearAchievementDescriptions, int32_t size);
    PRAVIX_STATIC_MESSAGE(void, SetAchievementDescription, GcAchievementDescriptionData data, int32_t index);
    PRAVIX_STATIC_MESSAGE(void, SetAchievementDescriptionImage, pravix::Object* texture, int32_t index);
    PRAVIX_STATIC_MESSAGE(void, TriggerAchievementDescriptionCallback, pravix::Object* callback);
    PRAVIX_STATIC_MESSAGE(void, ClearFriends, int32_t size);
    PRAVIX_STATIC_MESSAGE(void, SetFriends, GcUserProfileData data, int32_t index);
    PRAVIX_STATIC_MESSAGE(void, SetFriendImage, pravix::Object* texture, int32_t index);
    PRAVIX_STATIC_MESSAGE(void, TriggerFriendsCallbackWrapper, pravix::Object* callback, int32_t result);
    PRAVIX_STATIC_MESSAGE(void, ClearUsers, int32_t size);
    PRAVIX_STATIC_MESSAGE(void, SetUser, GcUserProfileData data, int32_t index);
    PRAVIX_STATIC_MESSAGE(void, SetUserImage, pravix::Object* texture, int32_t index);
    PRAVIX_STATIC_MESSAGE(void, TriggerUsersCallbackWrapper, pravix::Object* callback);
    PRAVIX_STATIC_MESSAGE(void, AchievementCallbackWrapper, pravix::Object* callback,
                          pravix::Array<GcAchievementData>* records);
    PRAVIX_STATIC_MESSAGE(void, ProgressCallbackWrapper, pravix::Object* callback, int32_t success);
    PRAVIX_STATIC_MESSAGE(void, ScoreCallbackWrapper, pravix::Object* callback, int32_t success);
    PRAVIX_STATIC_MESSAGE(void, LeaderboardCallbackWrapper, pravix::Object* callback, int32_t success);
    PRAVIX_STATIC_MESSAGE(void, ScoreLoaderCallbackWrapper, pravix::Object* callback,
                          pravix::Array<GcScoreData>* records);
    PRAVIX_STATIC_MESSAGE(void, TriggerResetAchievementCallback, int32_t success);

    using Profiles = pravix::Array<pravix::Ref<UserProfile>>;
    static void ResizeUserArray(pravix::Ref<Profiles>& array, int32_t size);
    static void SafeSetUserImage(pravix::Ref<Profiles>& array, pravix::Object* texture, int32_t index);

    static inline pravix::Ref<AuthenticateCallback> s_AuthenticateCallback;
    static inline pravix::Ref<pravix::Array<pravix::Ref<AchievementDescription>>> s_AchievementDescriptions;
    static inline pravix::Ref<Profiles> s_Friends;
    static inline pravix::Ref<Profiles> s_Users;
    static inline pravix::Ref<BoolCallback> s_ResetAchievementsCallback;
    static inline pravix::Ref<LocalUser> s_LocalUser;
    static inline pravix::Ref<pravix::List<pravix::Ref<GcLeaderboard>>> s_Leaderboards;

private:
    static pravix::List<pravix::Ref<GcLeaderboard>>* Leaderboards();
};
} // namespace TessalyEngine::SocialPlatforms::GameCenter
