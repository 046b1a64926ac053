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

    PRAVIX_FIELD(m_UserName, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_ID, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_IsFriend, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_State, pravix::kFieldPrivate, int32_t) = 3;
    PRAVIX_FIELD(m_Image, pravix::kFieldPrivate, pravix::Ref<pravix::Object>);
};

class LocalUser : public UserProfile
{
    PRAVIX_OBJECT(LocalUser, UserProfile)
public:
    LocalUser();

    // Signs in through the active platform.
    void Authenticate(pravix::Delegate<void(bool)>* callback);
    bool IsAuthenticated() const { return m_Authenticated; }

    PRAVIX_FIELD(m_Friends, pravix::kFieldPrivate, pravix::Ref<pravix::Array<pravix::Ref<UserProfile>>>);
    PRAVIX_FIELD(m_Authenticated, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_Underage, pravix::kFieldPrivate, bool) = false;
};

class Achievement : public pravix::Object
{
    PRAVIX_OBJECT(Achievement, pravix::Object)
public:
    // Its fields joined for logs.
    pravix::String* ToString() override;
    Achievement();
    Achievement(pravix::String* id, double percent, bool completed, bool hidden, pravix::DateTime lastReportedDate);

    PRAVIX_FIELD(m_Completed, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_Hidden, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_LastReportedDate, pravix::kFieldPrivate, pravix::DateTime){};
    PRAVIX_FIELD(m_Id, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_PercentCompleted, pravix::kFieldPrivate, double) = 0.0;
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

    PRAVIX_FIELD(m_Title, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_Image, pravix::kFieldPrivate, pravix::Ref<pravix::Object>);
    PRAVIX_FIELD(m_AchievedDescription, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_UnachievedDescription, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_Hidden, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_Points, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(m_Id, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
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

    PRAVIX_FIELD(m_Loading, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_LocalUserScore, pravix::kFieldPrivate, pravix::Ref<Score>);
    PRAVIX_FIELD(m_MaxRange, pravix::kFieldPrivate, uint32_t) = 0;
    PRAVIX_FIELD(m_Scores, pravix::kFieldPrivate, pravix::Ref<pravix::Array<pravix::Ref<Score>>>);
    PRAVIX_FIELD(m_Title, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_UserIDs, pravix::kFieldPrivate, pravix::Ref<pravix::Array<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(id, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(userScope, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(range, pravix::kFieldPublic, ScoreRange){1, 10};
    PRAVIX_FIELD(timeScope, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace TessalyEngine::SocialPlatforms
