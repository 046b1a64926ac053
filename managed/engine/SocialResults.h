#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/String.h"

// The platform-neutral results the social platform hands scripts: plain data, kept as long as scripts like.
namespace TessalyEngine::SocialPlatforms
{
// Seconds since 1970-01-01 00:00:00 as a date-time without a time-zone kind.
pravix::DateTime DateFromUnixSeconds(int32_t seconds);

class UserProfile : public pravix::Object
{
    PRAVIX_OBJECT(UserProfile, pravix::Object)
public:
    // Its fields joined for logs.
    pravix::String* ToString() override;
    // The id of a profile nobody filled: the local user's refresh compares against it.
    static constexpr const char* kDefaultId = "0";

    UserProfile();
    UserProfile(pravix::String* name, pravix::String* id, bool isFriend, int32_t state, pravix::Object* image);

    pravix::Ref<pravix::String> m_UserName;
    pravix::Ref<pravix::String> m_ID;
    bool m_IsFriend = false;
    int32_t m_State = 3;
    pravix::Ref<pravix::Object> m_Image;
};

class LocalUser : public UserProfile
{
    PRAVIX_OBJECT(LocalUser, UserProfile)
public:
    LocalUser();

    // Signs in through the active platform.
    void Authenticate(pravix::Delegate<void(bool)>* callback);
    bool IsAuthenticated() const { return m_Authenticated; }

    pravix::Ref<pravix::Array<pravix::Ref<UserProfile>>> m_Friends;
    bool m_Authenticated = false;
    bool m_Underage = false;
};

class Achievement : public pravix::Object
{
    PRAVIX_OBJECT(Achievement, pravix::Object)
public:
    // Its fields joined for logs.
    pravix::String* ToString() override;
    Achievement();
    Achievement(pravix::String* id, double percent, bool completed, bool hidden, pravix::DateTime lastReportedDate);

    bool m_Completed = false;
    bool m_Hidden = false;
    pravix::DateTime m_LastReportedDate{};
    pravix::Ref<pravix::String> m_Id;
    double m_PercentCompleted = 0.0;
};

class AchievementDescription : public pravix::Object
{
    PRAVIX_OBJECT(AchievementDescription, pravix::Object)
public:
    // Its fields joined for logs.
    pravix::String* ToString() override;
    AchievementDescription() = default;
    AchievementDescription(pravix::String* id, pravix::String* title, pravix::Object* image, pravix::String* achieved,
                           pravix::String* unachieved, bool hidden, int32_t points);

    pravix::Ref<pravix::String> m_Title;
    pravix::Ref<pravix::Object> m_Image;
    pravix::Ref<pravix::String> m_AchievedDescription;
    pravix::Ref<pravix::String> m_UnachievedDescription;
    bool m_Hidden = false;
    int32_t m_Points = 0;
    pravix::Ref<pravix::String> m_Id;
};

class Score : public pravix::Object
{
    PRAVIX_OBJECT(Score, pravix::Object)
public:
    // Its fields joined for logs.
    pravix::String* ToString() override;
    Score();
    Score(pravix::String* leaderboardId, int64_t value);
    Score(pravix::String* leaderboardId, int64_t value, pravix::String* userId, pravix::DateTime date,
          pravix::String* formattedValue, int32_t rank);

    PRAVIX_FIELD(m_Date, pravix::kFieldPrivate, pravix::DateTime){};
    PRAVIX_FIELD(m_FormattedValue, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_UserID, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_Rank, pravix::kFieldPrivate, int32_t) = -1;
    PRAVIX_FIELD(m_LeaderboardId, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_Value, pravix::kFieldPrivate, int64_t) = 0;
};

struct ScoreRange
{
    PRAVIX_VALUE_TYPE(ScoreRange)

    PRAVIX_FIELD(from, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;
};

class Leaderboard : public pravix::Object
{
    PRAVIX_OBJECT(Leaderboard, pravix::Object)
public:
    // Its fields joined for logs.
    pravix::String* ToString() override;
    Leaderboard();

    bool m_Loading = false;
    pravix::Ref<Score> m_LocalUserScore;
    uint32_t m_MaxRange = 0;
    pravix::Ref<pravix::Array<pravix::Ref<Score>>> m_Scores;
    pravix::Ref<pravix::String> m_Title;
    pravix::Ref<pravix::Array<pravix::Ref<pravix::String>>> m_UserIDs;
    pravix::Ref<pravix::String> id;
    int32_t userScope = 0;
    ScoreRange range{1, 10};
    int32_t timeScope = 2;
};
} // namespace TessalyEngine::SocialPlatforms
