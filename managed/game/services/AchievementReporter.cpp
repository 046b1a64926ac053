#include "managed/game/services/AchievementReporter.h"

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/SocialFacade.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"

GAME_CLASS(AchievementReporter, TessalyEngine::PravixBehaviour)
{
    using Game::AchievementReporter;
    c.StaticField("s_Instance", &AchievementReporter::s_Instance, pravix::kFieldPrivate);
    c.StaticField("s_ResetCallback", &AchievementReporter::s_ResetCallback, pravix::kFieldPrivate);
    c.StaticField("s_ListCallback", &AchievementReporter::s_ListCallback, pravix::kFieldPrivate);
}

namespace Game
{
namespace achievementreporterdetail
{
using pravix::Literal;
using pravix::String;
using TessalyEngine::Debug;
using TessalyEngine::PlayerPrefs;
using TessalyEngine::SocialPlatforms::SocialFacade;
using TessalyEngine::SocialPlatforms::GameCenter::BoolCallback;
using TessalyEngine::SocialPlatforms::GameCenter::GameCenterPlatform;

constexpr float kScreenRefreshWaitSeconds = 2.0f;
constexpr float kSignInSettleSeconds = 10.0f;
constexpr double kFullProgress = 100.0;

void Log(String* text)
{
    Debug::WriteInfo(text);
}

void LogValue(String* text, int32_t value)
{
    Log(String::Concat(text, pravix::Int32::ToString(value)));
}

bool SignedIn()
{
    TessalyEngine::SocialPlatforms::LocalUser* user = SocialFacade::GetLocalUser();
    return user != nullptr && user->IsAuthenticated();
}

void RememberSignIn(bool authenticated)
{
    PlayerPrefs::SetInt(AchievementReporter::DeclinedKey(), authenticated ? 0 : 1);
    PlayerPrefs::SetInt(AchievementReporter::AuthenticatedKey(), authenticated ? 1 : 0);
}
} // namespace achievementreporterdetail
using namespace achievementreporterdetail;

String* AchievementReporter::PlainId(int32_t number)
{
    if (number < 1 || number > kPlainCount)
        return String::Empty();
    String* digits = pravix::Int32::ToString(number);
    if (number < 10)
        digits = String::Concat(Literal<"0">(), digits);
    return String::Concat(Literal<"tessaly.achievement">(), digits);
}

String* AchievementReporter::TierId(int32_t index)
{
    if (index < 0 || index >= kTierCount)
        return String::Empty();
    return String::Concat(Literal<"tessaly.tier">(), pravix::Int32::ToString(index + 1));
}

AchievementReporter* AchievementReporter::Instance()
{
    if (!TessalyEngine::Object::IsAlive(s_Instance))
        s_Instance = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<AchievementReporter>();
    return s_Instance;
}

void AchievementReporter::Awake()
{
    TessalyEngine::Object::DontDestroyOnLoad(GetGameObject());
}

void AchievementReporter::Start()
{
    LogValue(Literal<"AchievementReporter: declined ">(), PlayerPrefs::GetInt(DeclinedKey(), 0));
    LogValue(Literal<"AchievementReporter: authenticated ">(), PlayerPrefs::GetInt(AuthenticatedKey(), 0));
    Log(Literal<"AchievementReporter: showing the completion banner">());
    GameCenterPlatform::ShowDefaultAchievementCompletionBanner(true);
    if (PlayerPrefs::HasKey(DeclinedKey()) && PlayerPrefs::GetInt(DeclinedKey(), 0) != 0)
        return;
    Log(Literal<"AchievementReporter: signing in">());
    Authenticate();
}

void AchievementReporter::Report(String* id)
{
    SocialFacade::ReportProgress(id, kFullProgress, BoolCallback::Create(&AchievementReporter::OnReported));
}

void AchievementReporter::ReportPlain(int32_t number)
{
    Report(PlainId(number));
}

void AchievementReporter::ReportTier(int32_t index)
{
    Report(TierId(index));
}

void AchievementReporter::CountTowards(String* key, int32_t threshold, String* id)
{
    GameDataStore* store = GameDataStore::Instance();
    const int32_t count = store->GetInt(key);
    if (count > threshold)
        return;
    store->SetInt(key, count + 1);
    if (count == threshold)
        Report(id);
}

void AchievementReporter::CountGoalCompletion()
{
    CountTowards(GoalCountKey(), kGoalThreshold, GoalCountId());
}

void AchievementReporter::CountThirdEvent()
{
    CountTowards(ThirdEventCountKey(), kThirdEventThreshold, ThirdEventId());
}

void AchievementReporter::CountFortySecondEvent()
{
    CountTowards(FortySecondEventCountKey(), kFortySecondEventThreshold, FortySecondEventId());
}

void AchievementReporter::ReportWhenAtLeastNine(int32_t value)
{
    if (value >= 9)
        Report(AtLeastNineId());
}

void AchievementReporter::AddSpending(int32_t amount)
{
    GameDataStore* store = GameDataStore::Instance();
    const int32_t total = store->GetInt(SpendingKey());
    if (total > kSpendingLimit)
        return;
    // Widened: a large amount must not wrap below the limit.
    const int64_t next = static_cast<int64_t>(total) + amount;
    const int32_t stored = next > INT32_MAX ? INT32_MAX : static_cast<int32_t>(next);
    store->SetInt(SpendingKey(), stored);
    if (stored > kSpendingLimit)
        Report(SpendingId());
}

void AchievementReporter::Authenticate()
{
    if (SignedIn())
    {
        Log(Literal<"AchievementReporter: already signed in">());
        return;
    }
    Log(Literal<"AchievementReporter: asking to sign in">());
    SocialFacade::GetLocalUser()->Authenticate(BoolCallback::Create(this, &AchievementReporter::OnAuthenticated));
}

void AchievementReporter::ShowAchievements()
{
    Log(Literal<"AchievementReporter: achievements asked for">());
    PlayerPrefs::SetInt(DeclinedKey(), 0);
    if (SignedIn())
    {
        SocialFacade::ShowAchievementsUI();
        Log(Literal<"AchievementReporter: achievements shown">());
        return;
    }
    Log(Literal<"AchievementReporter: not signed in for the achievements">());
    Authenticate();
}

void AchievementReporter::OnAuthenticated(bool)
{
    // A sign-in can finish after the reporter's scene has gone; what it learnt is kept all the same.
    if (!TessalyEngine::Object::IsAlive(this))
    {
        RememberSignIn(SignedIn());
        return;
    }
    StartCoroutine(AfterAuthentication().Get());
}

pravix::Routine AchievementReporter::AfterAuthentication()
{
    Log(Literal<"AchievementReporter: sign-in finished">());
    // The options screen refreshes its Game Center line here once the game has one.
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kScreenRefreshWaitSeconds);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kSignInSettleSeconds);
    if (SignedIn())
    {
        Log(Literal<"AchievementReporter: signed in">());
        RememberSignIn(true);
    }
    else
    {
        Log(Literal<"AchievementReporter: sign-in declined">());
        RememberSignIn(false);
    }
}

void AchievementReporter::ResetAll()
{
    if (s_ResetCallback == nullptr)
        s_ResetCallback = BoolCallback::Create(&AchievementReporter::OnReset);
    GameCenterPlatform::ResetAllAchievements(s_ResetCallback);
}

void AchievementReporter::LogAchievements()
{
    if (s_ListCallback == nullptr)
        s_ListCallback = TessalyEngine::SocialPlatforms::GameCenter::AchievementsCallback::Create(
            &AchievementReporter::OnAchievementsLoaded);
    SocialFacade::GetActivePlatform()->LoadAchievements(s_ListCallback);
}

void AchievementReporter::OnReported(bool success)
{
    Log(success ? Literal<"AchievementReporter: reported">() : Literal<"AchievementReporter: report failed">());
}

void AchievementReporter::OnReset(bool success)
{
    Log(success ? Literal<"AchievementReporter: achievements reset">()
                : Literal<"AchievementReporter: reset failed">());
}

void AchievementReporter::OnAchievementsLoaded(
    pravix::Array<pravix::Ref<TessalyEngine::SocialPlatforms::Achievement>>* loaded)
{
    if (loaded == nullptr || loaded->Length() == 0)
    {
        Log(Literal<"AchievementReporter: no achievements">());
        return;
    }
    Log(String::Concat(String::Concat(Literal<"AchievementReporter: ">(),
                                      pravix::Int32::ToString(static_cast<int32_t>(loaded->Length()))),
                       Literal<" achievements">()));
    pravix::StringBuilder* text = pravix::NewObject<pravix::StringBuilder>();
    text->Append(Literal<"Achievements:">());
    for (int64_t i = 0; i < loaded->Length(); i++)
    {
        TessalyEngine::SocialPlatforms::Achievement* entry = (*loaded)[i];
        text->Append(Literal<" [">());
        text->Append(entry->m_Id.Get());
        text->Append(Literal<", ">());
        text->Append(pravix::Double::ToString(entry->m_PercentCompleted, pravix::CultureInfo::InvariantCulture()));
        text->Append(Literal<", ">());
        text->Append(entry->m_Completed ? Literal<"completed">() : Literal<"open">());
        text->Append(Literal<"]">());
    }
    Log(text->ToString());
}
} // namespace Game
