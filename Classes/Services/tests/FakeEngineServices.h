#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Services/GameCenterBridge.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameCenterPlatform.h"
#include "managed/engine/LocalNotification.h"

// Script callbacks for the Game Center platform that write what they are answered into a log.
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
namespace gc = TessalyEngine::SocialPlatforms::GameCenter;

// Each callback writes one line: "name(answer)", arrays in brackets, strings as they are, null as null.
std::vector<std::string>& CallbackLog();
// The messages managed code logged, in order.
std::vector<std::string>& MessageLog();
gc::AuthenticateCallback* LogSignIn(const char* name);
gc::BoolCallback* LogBool(const char* name);
gc::UsersCallback* LogUsers(const char* name);
gc::DescriptionsCallback* LogDescriptions(const char* name);
gc::AchievementsCallback* LogAchievements(const char* name);
gc::ScoresCallback* LogScores(const char* name);
std::string ProfileText(TessalyEngine::SocialPlatforms::UserProfile* profile);
// Forgets every answer the platform's statics hold, as at the start of a run.
void ResetGameCenterPlatform();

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
