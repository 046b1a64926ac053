#include "managed/engine/GameCenterPlatform.h"

#include <string>

#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "managed/engine/Debug.h"
#include "managed/engine/InternalCalls/ServiceCalls.h"

ENGINE_CLASS_NAMED(TessalyEngine::SocialPlatforms::GameCenter::GcLeaderboard, pravix::Object,
                   "TessalyEngine.SocialPlatforms.GameCenter", "GcLeaderboard")
{
}

ENGINE_CLASS_NAMED(TessalyEngine::SocialPlatforms::GameCenter::GameCenterPlatform, pravix::Object,
                   "TessalyEngine.SocialPlatforms.GameCenter", "GameCenterPlatform")
{
    using TessalyEngine::SocialPlatforms::GameCenter::GameCenterPlatform;
    c.StaticField("s_AuthenticateCallback", &GameCenterPlatform::s_AuthenticateCallback, pravix::kFieldPrivate);
    c.StaticField("s_AchievementDescriptions", &GameCenterPlatform::s_AchievementDescriptions, pravix::kFieldPrivate);
    c.StaticField("s_Friends", &GameCenterPlatform::s_Friends, pravix::kFieldPrivate);
    c.StaticField("s_Users", &GameCenterPlatform::s_Users, pravix::kFieldPrivate);
    c.StaticField("s_ResetAchievementsCallback", &GameCenterPlatform::s_ResetAchievementsCallback,
                  pravix::kFieldPrivate);
    c.StaticField("s_LocalUser", &GameCenterPlatform::s_LocalUser, pravix::kFieldPrivate);
    c.StaticField("s_Leaderboards", &GameCenterPlatform::s_Leaderboards, pravix::kFieldPrivate);
}

namespace TessalyEngine::SocialPlatforms::GameCenter
{
using pravix::Array;
using pravix::Ref;
using pravix::String;
namespace
{
void LogPlain(const char* message)
{
    Debug::WriteInfo(pravix::Str(message));
}

template <class T> Array<Ref<T>>* Empty()
{
    return Array<Ref<T>>::New(0);
}

template <class C, class... A> void Answer(pravix::Object* callback, A... arguments)
{
    if (callback != nullptr)
        static_cast<C*>(callback)->Invoke(arguments...);
}

} // namespace

namespace gamecenterdetail
{
// Frees its leaderboard's native request once the load answers, then hands the answer on.
class LeaderboardLoad : public pravix::Object
{
    PRAVIX_OBJECT(LeaderboardLoad, pravix::Object)
public:
    LeaderboardLoad() = default;

    void Finish(bool success)
    {
        board->Dispose();
        Answer<BoolCallback>(callback.Get(), success);
    }

    Ref<GcLeaderboard> board;
    Ref<BoolCallback> callback;
};

// A bool sign-in callback seen as one that also takes the error text, which it drops. Held by reference so
// the collector keeps the script's callback while the sign-in waits.
class SignInWithoutText : public pravix::Object
{
    PRAVIX_OBJECT(SignInWithoutText, pravix::Object)
public:
    SignInWithoutText() = default;

    void Forward(bool success, String*) { Answer<BoolCallback>(callback.Get(), success); }

    Ref<BoolCallback> callback;
};
} // namespace gamecenterdetail
} // namespace TessalyEngine::SocialPlatforms::GameCenter

ENGINE_CLASS_NAMED(TessalyEngine::SocialPlatforms::GameCenter::gamecenterdetail::LeaderboardLoad, pravix::Object,
                   "TessalyEngine.SocialPlatforms.GameCenter", "LeaderboardLoad")
{
    using TessalyEngine::SocialPlatforms::GameCenter::gamecenterdetail::LeaderboardLoad;
    c.Field("board", &LeaderboardLoad::board, pravix::kFieldPrivate);
    c.Field("callback", &LeaderboardLoad::callback, pravix::kFieldPrivate);
}

ENGINE_CLASS_NAMED(TessalyEngine::SocialPlatforms::GameCenter::gamecenterdetail::SignInWithoutText, pravix::Object,
                   "TessalyEngine.SocialPlatforms.GameCenter", "SignInWithoutText")
{
    using TessalyEngine::SocialPlatforms::GameCenter::gamecenterdetail::SignInWithoutText;
    c.Field("callback", &SignInWithoutText::callback, pravix::kFieldPrivate);
}

namespace TessalyEngine::SocialPlatforms::GameCenter
{
using pravix::Array;
using pravix::Ref;
using pravix::String;
namespace calls = TessalyEngine::InternalCalls;
using gamecenterdetail::LeaderboardLoad;

void GcLeaderboard::LoadScores(String* id, int32_t from, int32_t count, Array<Ref<String>>* ids, int32_t userScope,
                               int32_t timeScope, pravix::Object* callback)
{
    calls::GcLeaderboardLoadScores(this, id, from, count, ids, userScope, timeScope, callback);
}

bool GcLeaderboard::Loading()
{
    return calls::GcLeaderboardIsLoading(this);
}

void GcLeaderboard::Dispose()
{
    calls::GcLeaderboardDispose(this);
}

void GcLeaderboard::SetScores(Array<GcScoreData>* scores)
{
    if (m_GenericLeaderboard == nullptr)
        return;
    const int32_t count = scores == nullptr ? 0 : scores->Length();
    Array<Ref<Score>>* converted = Array<Ref<Score>>::New(count);
    for (int32_t i = 0; i < count; i++)
        converted->Data()[i] = scores->Data()[i].ToScore();
    m_GenericLeaderboard->m_Scores = converted;
}

void GcLeaderboard::SetLocalScore(GcScoreData score)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->m_LocalUserScore = score.ToScore();
}

void GcLeaderboard::SetMaxRange(pravix::Object* boxedRange)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->m_MaxRange = pravix::Unbox<uint32_t>(boxedRange);
}

void GcLeaderboard::SetTitle(String* title)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->m_Title = title;
}

pravix::List<Ref<GcLeaderboard>>* GameCenterPlatform::Leaderboards()
{
    if (s_Leaderboards == nullptr)
        s_Leaderboards = pravix::New<pravix::List<Ref<GcLeaderboard>>>();
    return s_Leaderboards.Get();
}

LocalUser* GameCenterPlatform::GetLocalUser()
{
    if (s_LocalUser == nullptr)
        s_LocalUser = pravix::New<LocalUser>();
    // A player the system signed in already gets a filled user without any callback.
    if (calls::GameCenterIsAuthenticated() && s_LocalUser->m_ID != nullptr &&
        s_LocalUser->m_ID->ToUTF8() == UserProfile::kDefaultId)
        PopulateLocalUser();
    return s_LocalUser.Get();
}

void GameCenterPlatform::AuthenticateAdapter(LocalUser* user, BoolCallback* callback)
{
    Ref<BoolCallback> inner = callback;
    Authenticate(user, AuthenticateCallback::Create([inner = inner.Get()](bool success, String*)
                                                    { Answer<BoolCallback>(inner, success); }));
}

void GameCenterPlatform::Authenticate(LocalUser*, AuthenticateCallback* callback)
{
    // A sign-in started before the last one answered replaces its callback: that caller hears false now
    // rather than never.
    Ref<AuthenticateCallback> dropped = s_AuthenticateCallback;
    s_AuthenticateCallback = callback;
    if (dropped != nullptr)
        dropped->Invoke(false, nullptr);
    calls::GameCenterAuthenticate();
}

bool GameCenterPlatform::VerifyAuthentication()
{
    if (GetLocalUser()->m_Authenticated)
        return true;
    LogPlain("Not authenticated to Game Center: sign in the local user first.");
    return false;
}

void GameCenterPlatform::LoadFriends(LocalUser*, BoolCallback* callback)
{
    if (VerifyAuthentication())
        calls::GameCenterLoadFriends(callback);
    else
        Answer<BoolCallback>(callback, false);
}

void GameCenterPlatform::LoadAchievementDescriptions(DescriptionsCallback* callback)
{
    if (VerifyAuthentication())
        calls::GameCenterLoadAchievementDescriptions(callback);
    else
        Answer<DescriptionsCallback>(callback, Empty<AchievementDescription>());
}

void GameCenterPlatform::ReportProgress(String* id, double percent, BoolCallback* callback)
{
    if (VerifyAuthentication())
        calls::GameCenterReportProgress(id, percent, callback);
    else
        Answer<BoolCallback>(callback, false);
}

void GameCenterPlatform::LoadAchievements(AchievementsCallback* callback)
{
    if (VerifyAuthentication())
        calls::GameCenterLoadAchievements(callback);
    else
        Answer<AchievementsCallback>(callback, Empty<Achievement>());
}

void GameCenterPlatform::ReportScore(int64_t score, String* board, BoolCallback* callback)
{
    if (VerifyAuthentication())
        calls::GameCenterReportScore(score, board, callback);
    else
        Answer<BoolCallback>(callback, false);
}

void GameCenterPlatform::LoadScores(String* board, ScoresCallback* callback)
{
    if (VerifyAuthentication())
        calls::GameCenterLoadScores(board, callback);
    else
        Answer<ScoresCallback>(callback, Empty<Score>());
}

void GameCenterPlatform::LoadLeaderboardScores(pravix::Object* board, BoolCallback* callback)
{
    if (!VerifyAuthentication())
    {
        Answer<BoolCallback>(callback, false);
        return;
    }
    Leaderboard* leaderboard = pravix::Cast<Leaderboard>(board);
    Ref<GcLeaderboard> request = pravix::New<GcLeaderboard>(leaderboard);
    Leaderboards()->Add(request);
    Ref<LeaderboardLoad> load = pravix::New<LeaderboardLoad>();
    load->board = request;
    load->callback = callback;
    Array<Ref<String>>* ids = leaderboard->m_UserIDs;
    request->LoadScores(leaderboard->id, leaderboard->range.from, leaderboard->range.count,
                        ids != nullptr && ids->Length() > 0 ? ids : nullptr, leaderboard->userScope,
                        leaderboard->timeScope, BoolCallback::Create(load.Get(), &LeaderboardLoad::Finish));
}

bool GameCenterPlatform::GetLoading(pravix::Object* board)
{
    if (!VerifyAuthentication())
        return false;
    Leaderboard* leaderboard = pravix::Cast<Leaderboard>(board);
    pravix::List<Ref<GcLeaderboard>>* list = Leaderboards();
    for (int32_t i = 0; i < list->Count(); i++)
        if ((*list)[i]->Contains(leaderboard))
            return (*list)[i]->Loading();
    return false;
}

void GameCenterPlatform::LoadUsers(Array<Ref<String>>* ids, UsersCallback* callback)
{
    if (VerifyAuthentication())
        calls::GameCenterLoadUsers(ids, callback);
    else
        Answer<UsersCallback>(callback, Empty<UserProfile>());
}

Leaderboard* GameCenterPlatform::CreateLeaderboard()
{
    return pravix::New<Leaderboard>().Get();
}

Achievement* GameCenterPlatform::CreateAchievement()
{
    return pravix::New<Achievement>().Get();
}

void GameCenterPlatform::ShowAchievementsUI()
{
    if (VerifyAuthentication())
        calls::GameCenterShowAchievementsUI();
}

void GameCenterPlatform::ShowLeaderboardUI()
{
    if (VerifyAuthentication())
        calls::GameCenterShowLeaderboardUI();
}

void GameCenterPlatform::ResetAllAchievements(BoolCallback* callback)
{
    s_ResetAchievementsCallback = callback;
    calls::GameCenterResetAllAchievements();
}

void GameCenterPlatform::ShowDefaultAchievementCompletionBanner(bool value)
{
    calls::GameCenterSetShowDefaultAchievementBanner(value);
}

void GameCenterPlatform::ShowLeaderboardUIFor(String* leaderboardId, int32_t timeScope)
{
    calls::GameCenterShowSpecificLeaderboardUI(leaderboardId, timeScope);
}

void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result, String* error)
{
    PopulateLocalUser();
    Ref<AuthenticateCallback> callback = s_AuthenticateCallback;
    if (callback == nullptr)
        return;
    s_AuthenticateCallback = nullptr;
    callback->Invoke(result == 1, error);
}

void GameCenterPlatform::PopulateLocalUser()
{
    if (s_LocalUser == nullptr)
        s_LocalUser = pravix::New<LocalUser>();
    s_LocalUser->m_Authenticated = calls::GameCenterIsAuthenticated();
    s_LocalUser->m_UserName = static_cast<String*>(calls::GameCenterUserName());
    s_LocalUser->m_ID = static_cast<String*>(calls::GameCenterUserID());
    s_LocalUser->m_Underage = calls::GameCenterIsUnderage();
    s_LocalUser->m_Image = calls::GameCenterUserImage();
}

void GameCenterPlatform::ClearAchievementDescriptions(int32_t size)
{
    if (s_AchievementDescriptions == nullptr || s_AchievementDescriptions->Length() != size)
        s_AchievementDescriptions = Array<Ref<AchievementDescription>>::New(size);
}

void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t index)
{
    if (s_AchievementDescriptions == nullptr)
        s_AchievementDescriptions = Empty<AchievementDescription>();
    (*s_AchievementDescriptions)[index] = data.ToAchievementDescription();
}

void GameCenterPlatform::SetAchievementDescriptionImage(pravix::Object* texture, int32_t index)
{
    if (s_AchievementDescriptions == nullptr || index < 0 || index >= s_AchievementDescriptions->Length() ||
        s_AchievementDescriptions->Data()[index] == nullptr)
    {
        LogPlain("Achievement description image for an index outside the descriptions: dropped.");
        return;
    }
    s_AchievementDescriptions->Data()[index]->m_Image = texture;
}

void GameCenterPlatform::TriggerAchievementDescriptionCallback(pravix::Object* callback)
{
    if (callback == nullptr || s_AchievementDescriptions == nullptr)
        return;
    if (s_AchievementDescriptions->Length() == 0)
        LogPlain("No achievement descriptions returned");
    Answer<DescriptionsCallback>(callback, s_AchievementDescriptions.Get());
}

void GameCenterPlatform::ResizeUserArray(Ref<Profiles>& array, int32_t size)
{
    if (array == nullptr || array->Length() != size)
        array = Profiles::New(size);
}

void GameCenterPlatform::SafeSetUserImage(Ref<Profiles>& array, pravix::Object* texture, int32_t index)
{
    if (array == nullptr || index < 0 || index >= array->Length() || array->Data()[index] == nullptr)
    {
        LogPlain("Failed to set a user image: its index is outside the profiles.");
        LogPlain("The user image is dropped.");
        return;
    }
    array->Data()[index]->m_Image = texture;
}

void GameCenterPlatform::ClearFriends(int32_t size)
{
    ResizeUserArray(s_Friends, size);
}

void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t index)
{
    data.AddToArray(s_Friends, index);
}

void GameCenterPlatform::SetFriendImage(pravix::Object* texture, int32_t index)
{
    SafeSetUserImage(s_Friends, texture, index);
}

void GameCenterPlatform::TriggerFriendsCallbackWrapper(pravix::Object* callback, int32_t result)
{
    if (s_Friends != nullptr)
    {
        if (s_LocalUser == nullptr)
            s_LocalUser = pravix::New<LocalUser>();
        s_LocalUser->m_Friends = s_Friends;
    }
    Answer<BoolCallback>(callback, result == 1);
}

void GameCenterPlatform::ClearUsers(int32_t size)
{
    ResizeUserArray(s_Users, size);
}

void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t index)
{
    data.AddToArray(s_Users, index);
}

void GameCenterPlatform::SetUserImage(pravix::Object* texture, int32_t index)
{
    SafeSetUserImage(s_Users, texture, index);
}

void GameCenterPlatform::TriggerUsersCallbackWrapper(pravix::Object* callback)
{
    if (s_Users == nullptr)
        s_Users = Empty<UserProfile>();
    Answer<UsersCallback>(callback, s_Users.Get());
}

void GameCenterPlatform::AchievementCallbackWrapper(pravix::Object* callback, Array<GcAchievementData>* records)
{
    if (callback == nullptr)
        return;
    const int32_t count = records == nullptr ? 0 : records->Length();
    if (count == 0)
        LogPlain("No achievements returned");
    Array<Ref<Achievement>>* achievements = Array<Ref<Achievement>>::New(count);
    for (int32_t i = 0; i < count; i++)
        achievements->Data()[i] = records->Data()[i].ToAchievement();
    Answer<AchievementsCallback>(callback, achievements);
}

void GameCenterPlatform::ProgressCallbackWrapper(pravix::Object* callback, int32_t success)
{
    Answer<BoolCallback>(callback, success != 0);
}

void GameCenterPlatform::ScoreCallbackWrapper(pravix::Object* callback, int32_t success)
{
    Answer<BoolCallback>(callback, success != 0);
}

void GameCenterPlatform::LeaderboardCallbackWrapper(pravix::Object* callback, int32_t success)
{
    Answer<BoolCallback>(callback, success != 0);
}

void GameCenterPlatform::ScoreLoaderCallbackWrapper(pravix::Object* callback, Array<GcScoreData>* records)
{
    if (callback == nullptr)
        return;
    const int32_t count = records == nullptr ? 0 : records->Length();
    Array<Ref<Score>>* scores = Array<Ref<Score>>::New(count);
    for (int32_t i = 0; i < count; i++)
        scores->Data()[i] = records->Data()[i].ToScore();
    Answer<ScoresCallback>(callback, scores);
}

void GameCenterPlatform::TriggerResetAchievementCallback(int32_t success)
{
    if (s_ResetAchievementsCallback != nullptr)
        s_ResetAchievementsCallback->Invoke(success != 0);
}
} // namespace TessalyEngine::SocialPlatforms::GameCenter
