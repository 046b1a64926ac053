#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Services/GameCenterBridge.h"
#include "Classes/Services/GameCenterRecords.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"

// The parts of the engine's managed assembly that the service bridges call by name, as far as the
// tests need them: GameCenterPlatform writes every call it receives into a log.
namespace TessalyEngine::iOS
{
// Both keep their native object's address, as the bridge reads it.
class LocalNotification : public pravix::Object
{
    PRAVIX_OBJECT(LocalNotification, pravix::Object)
public:
    LocalNotification() = default;
    intptr_t notificationWrapper = 0;
};

class RemoteNotification : public pravix::Object
{
    PRAVIX_OBJECT(RemoteNotification, pravix::Object)
public:
    RemoteNotification() = default;
    intptr_t notificationWrapper = 0;
};
} // namespace TessalyEngine::iOS

namespace TessalyEngine::SocialPlatforms::GameCenter
{
struct GcUserProfileDataValue : GcUserProfileData
{
    PRAVIX_VALUE_TYPE(GcUserProfileDataValue)
};
struct GcAchievementDescriptionDataValue : GcAchievementDescriptionData
{
    PRAVIX_VALUE_TYPE(GcAchievementDescriptionDataValue)
};
struct GcAchievementDataValue : GcAchievementData
{
    PRAVIX_VALUE_TYPE(GcAchievementDataValue)
};
struct GcScoreDataValue : GcScoreData
{
    PRAVIX_VALUE_TYPE(GcScoreDataValue)
};

// Logs what the bridge hands it into GameCenterPlatform's log.
class GcLeaderboard : public pravix::Object
{
    PRAVIX_OBJECT(GcLeaderboard, pravix::Object)
public:
    GcLeaderboard() = default;

    void SetScores(pravix::Object* scores);
    void SetLocalScore(GcScoreDataValue score);
    void SetMaxRange(pravix::Object* boxedRange);
    void SetTitle(pravix::String* title);

    intptr_t m_InternalLeaderboard = 0;
};

class GameCenterPlatform : public pravix::Object
{
    PRAVIX_OBJECT(GameCenterPlatform, pravix::Object)
public:
    GameCenterPlatform() = default;

    static void AuthenticateCallbackWrapper(int32_t result, pravix::String* error);
    static void ClearFriends(int32_t count);
    static void SetFriends(GcUserProfileDataValue data, int32_t index);
    static void SetFriendImage(pravix::Object* texture, int32_t index);
    static void TriggerFriendsCallbackWrapper(pravix::Object* callback, int32_t result);
    static void ClearUsers(int32_t count);
    static void SetUser(GcUserProfileDataValue data, int32_t index);
    static void SetUserImage(pravix::Object* texture, int32_t index);
    static void TriggerUsersCallbackWrapper(pravix::Object* callback);
    static void ClearAchievementDescriptions(int32_t count);
    static void SetAchievementDescription(GcAchievementDescriptionDataValue data, int32_t index);
    static void TriggerAchievementDescriptionCallback(pravix::Object* callback);
    static void AchievementCallbackWrapper(pravix::Object* callback, pravix::Object* achievements);
    static void ProgressCallbackWrapper(pravix::Object* callback, int32_t success);
    static void TriggerResetAchievementCallback(int32_t success);
    static void ScoreCallbackWrapper(pravix::Object* callback, int32_t success);
    static void ScoreLoaderCallbackWrapper(pravix::Object* callback, pravix::Object* scores);
    static void LeaderboardCallbackWrapper(pravix::Object* callback, int32_t success);

    // One line per call: "Method(arguments)", callbacks by their name, strings quoted, textures as WxH.
    static std::vector<std::string> s_Calls;
};
} // namespace TessalyEngine::SocialPlatforms::GameCenter

namespace Tests
{
// What the texture service hands the bridge for a profile image: only its size, which the log shows. The
// engine's own Texture2D needs native textures these tests do not make.
class ProfileTexture : public pravix::Object
{
    PRAVIX_OBJECT(ProfileTexture, pravix::Object)
public:
    ProfileTexture() = default;
    int32_t width = 0;
    int32_t height = 0;
};

// A script's callback object, named so the log shows which request answered.
class Callback : public pravix::Object
{
    PRAVIX_OBJECT(Callback, pravix::Object)
public:
    Callback() = default;
    pravix::Ref<pravix::String> name;

    static Callback* Named(const char* name);
};
} // namespace Tests

namespace fakeservices
{
// The image list holding the fake assembly, and a texture service making profile textures.
class ScopedEngineAssembly : public GameCenterTextureService
{
public:
    ScopedEngineAssembly();
    ~ScopedEngineAssembly() override;
    ScopedEngineAssembly(const ScopedEngineAssembly&) = delete;
    ScopedEngineAssembly& operator=(const ScopedEngineAssembly&) = delete;

    ManagedObjectPtr CreateTexture(int width, int height) override;
};
} // namespace fakeservices
