#include "managed/engine/SocialResults.h"
#include "managed/engine/EngineClass.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "managed/engine/SocialFacade.h"

ENGINE_CLASS_NAMED(TessalyEngine::SocialPlatforms::UserProfile, pravix::Object, "TessalyEngine.SocialPlatforms",
                   "UserProfile")
{
    using TessalyEngine::SocialPlatforms::UserProfile;
}

ENGINE_CLASS_NAMED(TessalyEngine::SocialPlatforms::LocalUser, TessalyEngine::SocialPlatforms::UserProfile,
                   "TessalyEngine.SocialPlatforms", "LocalUser")
{
    using TessalyEngine::SocialPlatforms::LocalUser;
}

ENGINE_CLASS_NAMED(TessalyEngine::SocialPlatforms::Achievement, pravix::Object, "TessalyEngine.SocialPlatforms",
                   "Achievement")
{
    using TessalyEngine::SocialPlatforms::Achievement;
}

ENGINE_CLASS_NAMED(TessalyEngine::SocialPlatforms::AchievementDescription, pravix::Object,
                   "TessalyEngine.SocialPlatforms", "AchievementDescription")
{
    using TessalyEngine::SocialPlatforms::AchievementDescription;
}

ENGINE_CLASS_NAMED(TessalyEngine::SocialPlatforms::Score, pravix::Object, "TessalyEngine.SocialPlatforms", "Score") {}

ENGINE_VALUE_TYPE_NAMED(TessalyEngine::SocialPlatforms::ScoreRange, "TessalyEngine.SocialPlatforms", "ScoreRange") {}

ENGINE_CLASS_NAMED(TessalyEngine::SocialPlatforms::Leaderboard, pravix::Object, "TessalyEngine.SocialPlatforms",
                   "Leaderboard")
{
    using TessalyEngine::SocialPlatforms::Leaderboard;
}

namespace TessalyEngine::SocialPlatforms
{
using pravix::Ref;
using pravix::String;
pravix::DateTime DateFromUnixSeconds(int32_t seconds)
{
    constexpr int64_t kUnixEpochTicks = 621355968000000000;
    return pravix::DateTime{kUnixEpochTicks + int64_t(seconds) * pravix::DateTime::kTicksPerSecond};
}

UserProfile::UserProfile() : m_UserName(pravix::Str("Uninitialized")), m_ID(pravix::Str(kDefaultId)) {}

UserProfile::UserProfile(String* name, String* id, bool isFriend, int32_t state, pravix::Object* image)
    : m_UserName(name), m_ID(id), m_IsFriend(isFriend), m_State(state), m_Image(image)
{
}

LocalUser::LocalUser() : m_Friends(pravix::Array<Ref<UserProfile>>::New(0)) {}

void LocalUser::Authenticate(pravix::Delegate<void(bool)>* callback)
{
    SocialFacade::GetActivePlatform()->AuthenticateAdapter(this, callback);
}

Achievement::Achievement() : m_Id(pravix::Str("unknown")) {}

Achievement::Achievement(String* id, double percent, bool completed, bool hidden, pravix::DateTime lastReportedDate)
    : m_Completed(completed), m_Hidden(hidden), m_LastReportedDate(lastReportedDate), m_Id(id),
      m_PercentCompleted(percent)
{
}

AchievementDescription::AchievementDescription(String* id, String* title, pravix::Object* image, String* achieved,
                                               String* unachieved, bool hidden, int32_t points)
    : m_Title(title), m_Image(image), m_AchievedDescription(achieved), m_UnachievedDescription(unachieved),
      m_Hidden(hidden), m_Points(points), m_Id(id)
{
}

Score::Score() : Score(pravix::Str("unknown_score"), 0) {}

Score::Score(String* leaderboardId, int64_t value)
    : m_Date(pravix::DateTime::Now()), m_FormattedValue(pravix::Str("-")),
      m_UserID(pravix::Str(UserProfile::kDefaultId)), m_LeaderboardId(leaderboardId), m_Value(value)
{
}

Score::Score(String* leaderboardId, int64_t value, String* userId, pravix::DateTime date, String* formattedValue,
             int32_t rank)
    : m_Date(date), m_FormattedValue(formattedValue), m_UserID(userId), m_Rank(rank), m_LeaderboardId(leaderboardId),
      m_Value(value)
{
}

Leaderboard::Leaderboard()
    : m_LocalUserScore(pravix::New<Score>(pravix::Str("unknown_score"), 0)),
      m_Scores(pravix::Array<Ref<Score>>::New(0)), m_Title(pravix::Str("unknown")),
      m_UserIDs(pravix::Array<Ref<String>>::New(0)), id(pravix::Str("unknown"))
{
}

namespace
{
std::string Plain(String* text)
{
    return text == nullptr ? "" : text->ToUTF8();
}

std::string Flag(bool value)
{
    return value ? "True" : "False";
}

std::string Date(pravix::DateTime date)
{
    return date.ToString(pravix::Str("yyyy-MM-dd HH:mm:ss"))->ToUTF8();
}

String* Joined(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : " - ") + part;
    return pravix::Str(text.c_str());
}
} // namespace

String* UserProfile::ToString()
{
    return Joined({Plain(m_ID), Plain(m_UserName), Flag(m_IsFriend), std::to_string(m_State)});
}

String* Achievement::ToString()
{
    char percent[32];
    std::snprintf(percent, sizeof(percent), "%g", m_PercentCompleted);
    return Joined({Plain(m_Id), percent, Flag(m_Completed), Flag(m_Hidden), Date(m_LastReportedDate)});
}

String* AchievementDescription::ToString()
{
    return Joined({Plain(m_Id), Plain(m_Title), Plain(m_AchievedDescription), Plain(m_UnachievedDescription),
                   std::to_string(m_Points), Flag(m_Hidden)});
}

String* Score::ToString()
{
    return Joined({"Rank: '" + std::to_string(m_Rank) + "'", "Value: '" + std::to_string(m_Value) + "'",
                   "Category: '" + Plain(m_LeaderboardId) + "'", "PlayerID: '" + Plain(m_UserID) + "'",
                   "Date: '" + Date(m_Date) + "'"});
}

String* Leaderboard::ToString()
{
    return Joined({"ID: '" + Plain(id) + "'", "Title: '" + Plain(m_Title) + "'", "Loading: '" + Flag(m_Loading) + "'",
                   "Range: [" + std::to_string(range.from) + "," + std::to_string(range.count) + "]",
                   "MaxRange: '" + std::to_string(m_MaxRange) + "'",
                   "Scores: '" + std::to_string(m_Scores != nullptr ? m_Scores->Length() : 0) + "'",
                   "UserScope: '" + std::to_string(userScope) + "'", "TimeScope: '" + std::to_string(timeScope) + "'",
                   "UserFilter: '" + std::to_string(m_UserIDs != nullptr ? m_UserIDs->Length() : 0) + "'"});
}
} // namespace TessalyEngine::SocialPlatforms
