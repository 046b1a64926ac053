#include "managed/game/content/AnalyticsEvents.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Screen.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/LanguageId.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"

GAME_CLASS(AnalyticsEvents, TessalyEngine::PravixBehaviour)
{
    c.StaticField("s_Instance", &Game::AnalyticsEvents::s_Instance, pravix::kFieldPrivate);
}

namespace Game
{
namespace analyticseventsdetail
{
using pravix::Literal;
using pravix::String;
using TessalyEngine::Analytics::AnalyticsFacade;
using TessalyEngine::Analytics::EventParameters;

EventParameters* NewParameters()
{
    return pravix::NewObject<EventParameters>();
}

template <class T> void Put(EventParameters* parameters, String* key, const T& value)
{
    parameters->Add(key, pravix::BoxValue<T>(value));
}

void Put(EventParameters* parameters, String* key, String* value)
{
    parameters->Add(key, value);
}

String* Staged(int32_t stage)
{
    return String::Concat(AnalyticsEvents::StagePrefix(), pravix::Int32::ToString(stage));
}
} // namespace analyticseventsdetail
using namespace analyticseventsdetail;

AnalyticsEvents* AnalyticsEvents::Instance()
{
    if (!TessalyEngine::Object::IsAlive(s_Instance))
    {
        // Awake registers the new reporter and sends the settings; only a reporter that did not register
        // (an inactive one) is stored here, so the settings go out once.
        AnalyticsEvents* created =
            pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<AnalyticsEvents>();
        if (s_Instance.Get() != created)
        {
            s_Instance = created;
            SendSettings();
        }
    }
    return s_Instance;
}

void AnalyticsEvents::Awake()
{
    if (TessalyEngine::Object::IsAlive(s_Instance))
    {
        if (s_Instance.Get() != this)
            TessalyEngine::Object::Destroy(GetGameObject());
        return;
    }
    s_Instance = this;
    SendSettings();
    TessalyEngine::Object::DontDestroyOnLoad(GetGameObject());
}

EventParameters* AnalyticsEvents::SettingsValues(TessalyEngine::Resolution current)
{
    EventParameters* parameters = NewParameters();
    Put(parameters, Literal<"language">(), LanguageIds::NameOf(LanguageSettings::GetSavedLanguage()));
    Put(parameters, Literal<"fullScreen">(), TessalyEngine::Screen::GetFullScreen());
    Put(parameters, Literal<"resolution">(),
        String::Concat(String::Concat(pravix::Int32::ToString(current.m_Width), Literal<"x">()),
                       pravix::Int32::ToString(current.m_Height)));
    Put(parameters, Literal<"aspect">(), static_cast<float>(current.m_Width) / static_cast<float>(current.m_Height));
    Put(parameters, GameAudio::MusicVolumeKey(), GameAudio::GetMusicVolume());
    Put(parameters, Literal<"effectVolume">(), GameAudio::GetEffectVolume());
    return parameters;
}

void AnalyticsEvents::SendSettings()
{
    AnalyticsFacade::SendCustomEvent(SettingsEvent(), SettingsValues(TessalyEngine::Screen::GetCurrentResolution()));
    TessalyEngine::Debug::WriteInfo(Literal<"AnalyticsEvents: settings sent">());
}

EventParameters* AnalyticsEvents::RunValues(String* runName, int32_t stage, bool modeFlag, bool activeFlag,
                                            float runValue, float scoreRatio)
{
    EventParameters* parameters = NewParameters();
    Put(parameters, RunNameKey(), runName);
    Put(parameters, StageKey(), Staged(stage));
    Put(parameters, Literal<"value">(), runValue);
    Put(parameters, Literal<"mode">(), modeFlag);
    Put(parameters, Literal<"active">(), activeFlag);
    Put(parameters, Literal<"score">(), scoreRatio);
    return parameters;
}

void AnalyticsEvents::SendRewardedRun(String* runName, int32_t stage, bool modeFlag, bool activeFlag,
                                      int32_t counterGain, int32_t reward, float runValue, float scoreRatio)
{
    EventParameters* parameters = RunValues(runName, stage, modeFlag, activeFlag, runValue, scoreRatio);
    Put(parameters, Literal<"counterGain">(), counterGain);
    Put(parameters, Literal<"reward">(), reward);
    AnalyticsFacade::SendCustomEvent(RewardedRunEvent(), parameters);
}

void AnalyticsEvents::SendRun(String* runName, int32_t stage, bool modeFlag, bool activeFlag, float runValue,
                              float scoreRatio)
{
    AnalyticsFacade::SendCustomEvent(RunEvent(), RunValues(runName, stage, modeFlag, activeFlag, runValue, scoreRatio));
}

void AnalyticsEvents::SendBattleResult(String* battleName, bool outcome, bool flag, float firstRatio, float secondRatio)
{
    EventParameters* parameters = NewParameters();
    Put(parameters, Literal<"battle">(), battleName);
    Put(parameters, Literal<"won">(), outcome);
    Put(parameters, Literal<"firstRatio">(), firstRatio);
    Put(parameters, Literal<"secondRatio">(), secondRatio);
    Put(parameters, Literal<"flag">(), flag);
    AnalyticsFacade::SendCustomEvent(BattleResultEvent(), parameters);
}

void AnalyticsEvents::SendPurchaseOf(String* eventName, String* runCountKey, String* itemName)
{
    EventParameters* parameters = NewParameters();
    Put(parameters, ItemNameKey(), itemName);
    Put(parameters, StageKey(), Staged(PlayerProfile::GetCurrentSlot()));
    Put(parameters, runCountKey,
        String::Concat(RunCountPrefix(), pravix::Int32::ToString(PlayerProfile::GetEntryCountStatic())));
    AnalyticsFacade::SendCustomEvent(eventName, parameters);
}

void AnalyticsEvents::SendPurchase(String* itemName)
{
    SendPurchaseOf(PurchaseEvent(), Literal<"runs">(), itemName);
}

void AnalyticsEvents::SendSecondPurchase(String* itemName)
{
    SendPurchaseOf(SecondPurchaseEvent(), Literal<"runsSoFar">(), itemName);
}

void AnalyticsEvents::SendRoster()
{
    pravix::List<pravix::Ref<TeamMember>>* roster = PlayerProfile::Instance()->roster;
    if (roster == nullptr)
        return;
    for (int32_t i = 0; i < roster->Count(); i++)
    {
        TeamMember* member = (*roster)[i];
        EventParameters* parameters = NewParameters();
        Put(parameters, Literal<"trait">(), member->GetTraitName());
        Put(parameters, Literal<"actor">(), member->GetActorName());
        Put(parameters, Literal<"colour">(), member->GetDisplayColor().ToString());
        Put(parameters, Literal<"member">(), member->GetName());
        AnalyticsFacade::SendCustomEvent(RosterMemberEvent(), parameters);
    }
}

void AnalyticsEvents::SendCraftedItem(String* itemName)
{
    if (!TessalyEngine::Object::IsAlive(s_Instance))
        return;
    EventParameters* parameters = NewParameters();
    Put(parameters, ItemNameKey(), itemName);
    AnalyticsFacade::SendCustomEvent(CraftedItemEvent(), parameters);
}
} // namespace Game
