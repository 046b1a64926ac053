#include "Classes/Services/tests/FakeEngineServices.h"

#include <cstdio>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "managed/engine/InternalCalls/DebugLogHandlerCalls.h"

using TessalyEngine::SocialPlatforms::GameCenter::GameCenterPlatform;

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
std::string TextureText(pravix::Object* texture)
{
    if (texture == nullptr)
        return "null";
    auto* t = static_cast<Tests::ProfileTexture*>(texture);
    return std::to_string(t->width) + "x" + std::to_string(t->height);
}

class FakeImageList : public ManagedImageListService
{
public:
    int GetImageCount() const override { return 1; }
    ManagedImageHandle GetImage(int) const override { return GameCenterPlatform::StaticClass()->image; }
};

FakeImageList g_Images;
} // namespace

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
    ResetGameCenterPlatform();
    RegisterInternalCall(TessalyEngine::InternalCalls::DebugLogHandlerInternalLog.Signature(),
                         reinterpret_cast<const void*>(+[](int32_t, pravix::String* message, pravix::Object*) {
                             MessageLog().push_back(message == nullptr ? "null" : message->ToUTF8());
                         }));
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

namespace fakeservices
{
using TessalyEngine::SocialPlatforms::Achievement;
using TessalyEngine::SocialPlatforms::AchievementDescription;
using TessalyEngine::SocialPlatforms::Score;
using TessalyEngine::SocialPlatforms::UserProfile;

namespace
{
std::string Plain(pravix::String* text)
{
    return text == nullptr ? "null" : text->ToUTF8();
}

void Write(const char* name, const std::string& answer)
{
    CallbackLog().push_back(std::string(name) + "(" + answer + ")");
}

template <class T, class F> std::string List(pravix::Array<pravix::Ref<T>>* items, F text)
{
    if (items == nullptr)
        return "null";
    std::string line = "[";
    for (int32_t i = 0; i < items->Length(); i++)
        line += (i > 0 ? "," : "") + (items->Data()[i] == nullptr ? std::string("null") : text(items->Data()[i].Get()));
    return line + "]";
}
} // namespace

std::vector<std::string>& CallbackLog()
{
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string>& MessageLog()
{
    static std::vector<std::string> log;
    return log;
}

std::string ProfileText(UserProfile* p)
{
    return Plain(p->m_UserName) + " " + Plain(p->m_ID) + (p->m_IsFriend ? " friend " : " ") + TextureText(p->m_Image);
}

gc::AuthenticateCallback* LogSignIn(const char* name)
{
    return gc::AuthenticateCallback::Create([name](bool success, pravix::String* error)
                                            { Write(name, std::to_string(success) + "," + Plain(error)); });
}

gc::BoolCallback* LogBool(const char* name)
{
    return gc::BoolCallback::Create([name](bool success) { Write(name, std::to_string(success)); });
}

gc::UsersCallback* LogUsers(const char* name)
{
    return gc::UsersCallback::Create([name](pravix::Array<pravix::Ref<UserProfile>>* users)
                                     { Write(name, List(users, ProfileText)); });
}

gc::DescriptionsCallback* LogDescriptions(const char* name)
{
    return gc::DescriptionsCallback::Create(
        [name](pravix::Array<pravix::Ref<AchievementDescription>>* descriptions)
        {
            Write(name, List(descriptions,
                             [](AchievementDescription* d)
                             {
                                 return Plain(d->m_Id) + ":" + Plain(d->m_Title) + ":" + std::to_string(d->m_Points) +
                                        (d->m_Hidden ? " hidden " : " ") + TextureText(d->m_Image);
                             }));
        });
}

gc::AchievementsCallback* LogAchievements(const char* name)
{
    return gc::AchievementsCallback::Create(
        [name](pravix::Array<pravix::Ref<Achievement>>* achievements)
        {
            Write(name, List(achievements,
                             [](Achievement* a)
                             {
                                 char percent[32];
                                 std::snprintf(percent, sizeof(percent), "%g", a->m_PercentCompleted);
                                 return Plain(a->m_Id) + ":" + percent + (a->m_Completed ? " done" : "");
                             }));
        });
}

gc::ScoresCallback* LogScores(const char* name)
{
    return gc::ScoresCallback::Create(
        [name](pravix::Array<pravix::Ref<Score>>* scores)
        {
            Write(name, List(scores,
                             [](Score* s)
                             {
                                 return Plain(s->m_LeaderboardId) + ":" + std::to_string(s->m_Value) + " rank " +
                                        std::to_string(s->m_Rank) + " " + Plain(s->m_UserID);
                             }));
        });
}

void ResetGameCenterPlatform()
{
    GameCenterPlatform::s_AuthenticateCallback = nullptr;
    GameCenterPlatform::s_AchievementDescriptions = nullptr;
    GameCenterPlatform::s_Friends = nullptr;
    GameCenterPlatform::s_Users = nullptr;
    GameCenterPlatform::s_ResetAchievementsCallback = nullptr;
    GameCenterPlatform::s_LocalUser = nullptr;
    GameCenterPlatform::s_Leaderboards = nullptr;
    CallbackLog().clear();
    MessageLog().clear();
}
} // namespace fakeservices
