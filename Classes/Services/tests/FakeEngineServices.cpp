#include "Classes/Services/tests/FakeEngineServices.h"

#include <cstdio>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedImageList.h"

using namespace TessalyEngine::SocialPlatforms::GameCenter;

PRAVIX_DEFINE_CLASS(TessalyEngine::iOS::LocalNotification, pravix::Object, "TessalyEngine.dll", "TessalyEngine.iOS",
                    "LocalNotification")
{
    c.Field("notificationWrapper", &TessalyEngine::iOS::LocalNotification::notificationWrapper, pravix::kFieldPrivate);
}

PRAVIX_DEFINE_CLASS(TessalyEngine::iOS::RemoteNotification, pravix::Object, "TessalyEngine.dll", "TessalyEngine.iOS",
                    "RemoteNotification")
{
    c.Field("notificationWrapper", &TessalyEngine::iOS::RemoteNotification::notificationWrapper, pravix::kFieldPrivate);
}

PRAVIX_DEFINE_VALUE_TYPE(GcUserProfileDataValue, "TessalyEngine.dll", "TessalyEngine.SocialPlatforms.GameCenter",
                         "GcUserProfileData")
{
    c.Field("m_UserName", &GcUserProfileDataValue::userName);
    c.Field("m_UserID", &GcUserProfileDataValue::userID);
    c.Field("m_IsFriend", &GcUserProfileDataValue::isFriend);
    c.Field("m_Image", &GcUserProfileDataValue::image);
}

PRAVIX_DEFINE_VALUE_TYPE(GcAchievementDescriptionDataValue, "TessalyEngine.dll",
                         "TessalyEngine.SocialPlatforms.GameCenter", "GcAchievementDescriptionData")
{
    c.Field("m_Identifier", &GcAchievementDescriptionDataValue::identifier);
    c.Field("m_Title", &GcAchievementDescriptionDataValue::title);
    c.Field("m_Image", &GcAchievementDescriptionDataValue::image);
    c.Field("m_AchievedDescription", &GcAchievementDescriptionDataValue::achievedDescription);
    c.Field("m_UnachievedDescription", &GcAchievementDescriptionDataValue::unachievedDescription);
    c.Field("m_Hidden", &GcAchievementDescriptionDataValue::hidden);
    c.Field("m_Points", &GcAchievementDescriptionDataValue::points);
}

PRAVIX_DEFINE_VALUE_TYPE(GcAchievementDataValue, "TessalyEngine.dll", "TessalyEngine.SocialPlatforms.GameCenter",
                         "GcAchievementData")
{
    c.Field("m_Identifier", &GcAchievementDataValue::identifier);
    c.Field("m_PercentCompleted", &GcAchievementDataValue::percentCompleted);
    c.Field("m_Completed", &GcAchievementDataValue::completed);
    c.Field("m_Hidden", &GcAchievementDataValue::hidden);
    c.Field("m_LastReportedDate", &GcAchievementDataValue::lastReportedDate);
}

PRAVIX_DEFINE_VALUE_TYPE(GcScoreDataValue, "TessalyEngine.dll", "TessalyEngine.SocialPlatforms.GameCenter",
                         "GcScoreData")
{
    c.Field("m_Category", &GcScoreDataValue::category);
    c.Field("m_ValueLow", &GcScoreDataValue::valueLow);
    c.Field("m_ValueHigh", &GcScoreDataValue::valueHigh);
    c.Field("m_Date", &GcScoreDataValue::date);
    c.Field("m_FormattedValue", &GcScoreDataValue::formattedValue);
    c.Field("m_PlayerID", &GcScoreDataValue::playerID);
    c.Field("m_Rank", &GcScoreDataValue::rank);
}

PRAVIX_DEFINE_CLASS(GcLeaderboard, pravix::Object, "TessalyEngine.dll", "TessalyEngine.SocialPlatforms.GameCenter",
                    "GcLeaderboard")
{
    c.Field("m_InternalLeaderboard", &GcLeaderboard::m_InternalLeaderboard, pravix::kFieldPrivate);
    c.Method("SetScores", &GcLeaderboard::SetScores);
    c.Method("SetLocalScore", &GcLeaderboard::SetLocalScore);
    c.Method("SetMaxRange", &GcLeaderboard::SetMaxRange);
    c.Method("SetTitle", &GcLeaderboard::SetTitle);
}

PRAVIX_DEFINE_CLASS(GameCenterPlatform, pravix::Object, "TessalyEngine.dll", "TessalyEngine.SocialPlatforms.GameCenter",
                    "GameCenterPlatform")
{
    c.Method("AuthenticateCallbackWrapper", &GameCenterPlatform::AuthenticateCallbackWrapper);
    c.Method("ClearFriends", &GameCenterPlatform::ClearFriends);
    c.Method("SetFriends", &GameCenterPlatform::SetFriends);
    c.Method("SetFriendImage", &GameCenterPlatform::SetFriendImage);
    c.Method("TriggerFriendsCallbackWrapper", &GameCenterPlatform::TriggerFriendsCallbackWrapper);
    c.Method("ClearUsers", &GameCenterPlatform::ClearUsers);
    c.Method("SetUser", &GameCenterPlatform::SetUser);
    c.Method("SetUserImage", &GameCenterPlatform::SetUserImage);
    c.Method("TriggerUsersCallbackWrapper", &GameCenterPlatform::TriggerUsersCallbackWrapper);
    c.Method("ClearAchievementDescriptions", &GameCenterPlatform::ClearAchievementDescriptions);
    c.Method("SetAchievementDescription", &GameCenterPlatform::SetAchievementDescription);
    c.Method("TriggerAchievementDescriptionCallback", &GameCenterPlatform::TriggerAchievementDescriptionCallback);
    c.Method("AchievementCallbackWrapper", &GameCenterPlatform::AchievementCallbackWrapper);
    c.Method("ProgressCallbackWrapper", &GameCenterPlatform::ProgressCallbackWrapper);
    c.Method("TriggerResetAchievementCallback", &GameCenterPlatform::TriggerResetAchievementCallback);
    c.Method("ScoreCallbackWrapper", &GameCenterPlatform::ScoreCallbackWrapper);
    c.Method("ScoreLoaderCallbackWrapper", &GameCenterPlatform::ScoreLoaderCallbackWrapper);
    c.Method("LeaderboardCallbackWrapper", &GameCenterPlatform::LeaderboardCallbackWrapper);
}

PRAVIX_DEFINE_CLASS(Tests::ProfileTexture, pravix::Object, "Tests.dll", "Tests", "ProfileTexture")
{
    c.Field("width", &Tests::ProfileTexture::width);
    c.Field("height", &Tests::ProfileTexture::height);
}

PRAVIX_DEFINE_CLASS(Tests::Callback, pravix::Object, "Tests.dll", "Tests", "Callback")
{
    c.Field("name", &Tests::Callback::name);
}

namespace
{
std::string Text(pravix::Object* string)
{
    return string == nullptr ? "null" : "\"" + static_cast<pravix::String*>(string)->ToUTF8() + "\"";
}

std::string CallbackName(pravix::Object* callback)
{
    return callback == nullptr ? "null" : static_cast<Tests::Callback*>(callback)->name->ToUTF8();
}

std::string TextureText(pravix::Object* texture)
{
    if (texture == nullptr)
        return "null";
    auto* t = static_cast<Tests::ProfileTexture*>(texture);
    return std::to_string(t->width) + "x" + std::to_string(t->height);
}

std::string Profile(const GcUserProfileData& data)
{
    return "{" + Text(data.userName) + "," + Text(data.userID) + "," + std::to_string(data.isFriend) + "," +
           TextureText(data.image) + "}";
}

void Log(const std::string& line)
{
    GameCenterPlatform::s_Calls.push_back(line);
}

class FakeImageList : public ManagedImageListService
{
public:
    int GetImageCount() const override { return 1; }
    ManagedImageHandle GetImage(int) const override { return GameCenterPlatform::StaticClass()->image; }
};

FakeImageList g_Images;
} // namespace

namespace TessalyEngine::SocialPlatforms::GameCenter
{
std::vector<std::string> GameCenterPlatform::s_Calls;

void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result, pravix::String* error)
{
    Log("AuthenticateCallbackWrapper(" + std::to_string(result) + "," + Text(error) + ")");
}
void GameCenterPlatform::ClearFriends(int32_t count)
{
    Log("ClearFriends(" + std::to_string(count) + ")");
}
void GameCenterPlatform::SetFriends(GcUserProfileDataValue data, int32_t index)
{
    Log("SetFriends(" + Profile(data) + "," + std::to_string(index) + ")");
}
void GameCenterPlatform::SetFriendImage(pravix::Object* texture, int32_t index)
{
    Log("SetFriendImage(" + TextureText(texture) + "," + std::to_string(index) + ")");
}
void GameCenterPlatform::TriggerFriendsCallbackWrapper(pravix::Object* callback, int32_t result)
{
    Log("TriggerFriendsCallbackWrapper(" + CallbackName(callback) + "," + std::to_string(result) + ")");
}
void GameCenterPlatform::ClearUsers(int32_t count)
{
    Log("ClearUsers(" + std::to_string(count) + ")");
}
void GameCenterPlatform::SetUser(GcUserProfileDataValue data, int32_t index)
{
    Log("SetUser(" + Profile(data) + "," + std::to_string(index) + ")");
}
void GameCenterPlatform::SetUserImage(pravix::Object* texture, int32_t index)
{
    Log("SetUserImage(" + TextureText(texture) + "," + std::to_string(index) + ")");
}
void GameCenterPlatform::TriggerUsersCallbackWrapper(pravix::Object* callback)
{
    Log("TriggerUsersCallbackWrapper(" + CallbackName(callback) + ")");
}
void GameCenterPlatform::ClearAchievementDescriptions(int32_t count)
{
    Log("ClearAchievementDescriptions(" + std::to_string(count) + ")");
}
void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionDataValue data, int32_t index)
{
    Log("SetAchievementDescription({" + Text(data.identifier) + "," + Text(data.title) + "," +
        std::to_string(data.points) + "}," + std::to_string(index) + ")");
}
void GameCenterPlatform::TriggerAchievementDescriptionCallback(pravix::Object* callback)
{
    Log("TriggerAchievementDescriptionCallback(" + CallbackName(callback) + ")");
}
void GameCenterPlatform::AchievementCallbackWrapper(pravix::Object* callback, pravix::Object* achievements)
{
    std::string line = "AchievementCallbackWrapper(" + CallbackName(callback) + ",[";
    auto* array = static_cast<pravix::ArrayBase*>(achievements);
    for (int32_t i = 0; array != nullptr && i < array->Length(); i++)
    {
        const auto* data = static_cast<const GcAchievementData*>(array->ElementAddress(i));
        char percent[32];
        std::snprintf(percent, sizeof(percent), "%g", data->percentCompleted);
        line += (i > 0 ? "," : "") + Text(data->identifier) + ":" + percent + (data->completed ? " done" : "");
    }
    Log(line + "])");
}
void GameCenterPlatform::ProgressCallbackWrapper(pravix::Object* callback, int32_t success)
{
    Log("ProgressCallbackWrapper(" + CallbackName(callback) + "," + std::to_string(success) + ")");
}
void GameCenterPlatform::TriggerResetAchievementCallback(int32_t success)
{
    Log("TriggerResetAchievementCallback(" + std::to_string(success) + ")");
}
void GameCenterPlatform::ScoreCallbackWrapper(pravix::Object* callback, int32_t success)
{
    Log("ScoreCallbackWrapper(" + CallbackName(callback) + "," + std::to_string(success) + ")");
}
namespace
{
std::string Score(const GcScoreData& data)
{
    return Text(data.category) + ":" + std::to_string(data.valueLow) + "/" + std::to_string(data.valueHigh) + " rank " +
           std::to_string(data.rank);
}

std::string Scores(pravix::Object* scores)
{
    std::string line = "[";
    auto* array = static_cast<pravix::ArrayBase*>(scores);
    for (int32_t i = 0; array != nullptr && i < array->Length(); i++)
        line += (i > 0 ? "," : "") + Score(*static_cast<const GcScoreData*>(array->ElementAddress(i)));
    return line + "]";
}
} // namespace

void GameCenterPlatform::ScoreLoaderCallbackWrapper(pravix::Object* callback, pravix::Object* scores)
{
    Log("ScoreLoaderCallbackWrapper(" + CallbackName(callback) + "," + Scores(scores) + ")");
}

void GameCenterPlatform::LeaderboardCallbackWrapper(pravix::Object* callback, int32_t success)
{
    Log("LeaderboardCallbackWrapper(" + CallbackName(callback) + "," + std::to_string(success) + ")");
}

void GcLeaderboard::SetScores(pravix::Object* scores)
{
    Log("SetScores(" + Scores(scores) + ")");
}

void GcLeaderboard::SetLocalScore(GcScoreDataValue score)
{
    Log("SetLocalScore(" + Score(score) + ")");
}

void GcLeaderboard::SetMaxRange(pravix::Object* boxedRange)
{
    Log("SetMaxRange(" + std::to_string(pravix::Unbox<uint32_t>(boxedRange)) + ")");
}

void GcLeaderboard::SetTitle(pravix::String* title)
{
    Log("SetTitle(" + Text(title) + ")");
}
} // namespace TessalyEngine::SocialPlatforms::GameCenter

namespace Tests
{
Callback* Callback::Named(const char* name)
{
    pravix::Ref<Callback> callback = pravix::New<Callback>();
    callback->name = pravix::Str(name);
    return callback.Get();
}
} // namespace Tests

namespace fakeservices
{
ScopedEngineAssembly::ScopedEngineAssembly()
{
    // As the player's start-up does before managed code runs; threads attach only to a started runtime.
    pravix::InitializeRuntime();
    SetManagedImageListService(&g_Images);
    BuildEngineManagedTypeTable();
    SetGameCenterTextureService(this);
    GameCenterPlatform::s_Calls.clear();
}

ScopedEngineAssembly::~ScopedEngineAssembly()
{
    SetGameCenterTextureService(nullptr);
    SetManagedImageListService(nullptr);
    ClearEngineManagedTypeTable();
}

ManagedObjectPtr ScopedEngineAssembly::CreateTexture(int width, int height)
{
    pravix::Ref<Tests::ProfileTexture> texture = pravix::New<Tests::ProfileTexture>();
    texture->width = width;
    texture->height = height;
    return texture.Get();
}
} // namespace fakeservices
