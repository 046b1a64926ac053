#include "Platform/Pravix/Heap.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ProfileKeys.h"

namespace Game
{
using pravix::String;

bool PlayerProfile::IsRunInProgress()
{
    return GameDataStore::Instance()->GetBoolOr(ProfileKeys::RunInProgressKey(), false);
}

void PlayerProfile::SetRunInProgress(bool inProgress)
{
    GameDataStore::Instance()->SetBool(ProfileKeys::RunInProgressKey(), inProgress);
}

int32_t PlayerProfile::GetRunScore()
{
    return GameDataStore::Instance()->GetIntOr(ProfileKeys::RunScoreKey(), 0);
}

void PlayerProfile::SetRunScore(int32_t score)
{
    GameDataStore::Instance()->SetInt(ProfileKeys::RunScoreKey(), RaisedByResultBonus(score));
}

int32_t PlayerProfile::GetRunTarget()
{
    return GameDataStore::Instance()->GetIntOr(ProfileKeys::RunTargetKey(), 0);
}

void PlayerProfile::SetRunTarget(int32_t target)
{
    GameDataStore::Instance()->SetInt(ProfileKeys::RunTargetKey(), RaisedByResultBonus(target));
}

String* PlayerProfile::GetRunName()
{
    return GameDataStore::Instance()->GetStringOr(ProfileKeys::RunNameKey(), String::Empty());
}

void PlayerProfile::SetRunName(String* name)
{
    GameDataStore::Instance()->SetString(ProfileKeys::RunNameKey(), name);
}

bool PlayerProfile::IsRunRewarded()
{
    return GameDataStore::Instance()->GetBoolOr(ProfileKeys::RunRewardedKey(), false);
}

void PlayerProfile::SetRunRewarded(bool rewarded)
{
    GameDataStore::Instance()->SetBool(ProfileKeys::RunRewardedKey(), rewarded);
}

bool PlayerProfile::GetRunMode()
{
    return GameDataStore::Instance()->GetBoolOr(ProfileKeys::RunModeKey(), false);
}

void PlayerProfile::SetRunMode(bool mode)
{
    GameDataStore::Instance()->SetBool(ProfileKeys::RunModeKey(), mode);
}

bool PlayerProfile::IsRunActive()
{
    return GameDataStore::Instance()->GetBoolOr(ProfileKeys::RunActiveKey(), false);
}

void PlayerProfile::SetRunActive(bool active)
{
    GameDataStore::Instance()->SetBool(ProfileKeys::RunActiveKey(), active);
}

float PlayerProfile::GetRunValue()
{
    return GameDataStore::Instance()->GetFloatOr(ProfileKeys::RunValueKey(), 0.0f);
}

void PlayerProfile::SetRunValue(float value)
{
    GameDataStore::Instance()->SetFloat(ProfileKeys::RunValueKey(), value);
}

pravix::List<pravix::Ref<String>>* PlayerProfile::GetRunItemNames()
{
    // The store reads an empty text as one empty name; an empty list is stored so.
    GameDataStore* store = GameDataStore::Instance();
    if (String::IsNullOrEmpty(store->GetString(ProfileKeys::RunItemNamesKey())))
        return pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    return store->GetStringList(ProfileKeys::RunItemNamesKey());
}

void PlayerProfile::SetRunItemNames(pravix::List<pravix::Ref<String>>* names)
{
    GameDataStore::Instance()->SetStringList(ProfileKeys::RunItemNamesKey(), names);
}

void PlayerProfile::ClearRunRecord()
{
    SetRunInProgress(false);
    SetRunName(String::Empty());
    GameDataStore::Instance()->SetInt(ProfileKeys::RunScoreKey(), 0);
    SetRunRewarded(false);
    SetRunMode(false);
    SetRunActive(false);
    SetRunValue(0.0f);
    SetRunItemNames(pravix::NewObject<pravix::List<pravix::Ref<String>>>());
}
} // namespace Game
