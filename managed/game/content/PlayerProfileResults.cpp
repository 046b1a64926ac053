#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ProfileKeys.h"

namespace Game
{
bool PlayerProfile::IsResultPending()
{
    return GameDataStore::Instance()->GetBoolOr(ProfileKeys::ResultPendingKey(), false);
}

void PlayerProfile::SetResultPending(bool pending)
{
    GameDataStore::Instance()->SetBool(ProfileKeys::ResultPendingKey(), pending);
}

pravix::String* PlayerProfile::GetResultTag()
{
    return GameDataStore::Instance()->GetStringOr(ProfileKeys::ResultTagKey(), pravix::String::Empty());
}

void PlayerProfile::SetResultTag(pravix::String* tag)
{
    GameDataStore::Instance()->SetString(ProfileKeys::ResultTagKey(), tag);
}

int32_t PlayerProfile::GetResultScore()
{
    return GameDataStore::Instance()->GetIntOr(ProfileKeys::ResultScoreKey(), 0);
}

void PlayerProfile::SetResultScore(int32_t score)
{
    GameDataStore::Instance()->SetInt(ProfileKeys::ResultScoreKey(), RaisedByResultBonus(score));
}

int32_t PlayerProfile::GetResultScoreMax()
{
    return GameDataStore::Instance()->GetIntOr(ProfileKeys::ResultScoreMaxKey(), 0);
}

void PlayerProfile::SetResultScoreMax(int32_t score)
{
    GameDataStore::Instance()->SetInt(ProfileKeys::ResultScoreMaxKey(), RaisedByResultBonus(score));
}

bool PlayerProfile::IsResultSuccess()
{
    return GameDataStore::Instance()->GetBoolOr(ProfileKeys::ResultSuccessKey(), false);
}

void PlayerProfile::SetResultSuccess(bool success)
{
    GameDataStore::Instance()->SetBool(ProfileKeys::ResultSuccessKey(), success);
}

bool PlayerProfile::GetResultFlag1()
{
    return GameDataStore::Instance()->GetBoolOr(ProfileKeys::ResultFlag1Key(), false);
}

void PlayerProfile::SetResultFlag1(bool flag)
{
    GameDataStore::Instance()->SetBool(ProfileKeys::ResultFlag1Key(), flag);
}

bool PlayerProfile::GetResultFlag2()
{
    return GameDataStore::Instance()->GetBoolOr(ProfileKeys::ResultFlag2Key(), false);
}

void PlayerProfile::SetResultFlag2(bool flag)
{
    GameDataStore::Instance()->SetBool(ProfileKeys::ResultFlag2Key(), flag);
}

float PlayerProfile::GetResultTime()
{
    return GameDataStore::Instance()->GetFloatOr(ProfileKeys::ResultTimeKey(), 0.0f);
}

void PlayerProfile::SetResultTime(float seconds)
{
    GameDataStore::Instance()->SetFloat(ProfileKeys::ResultTimeKey(), seconds);
}

pravix::List<pravix::Ref<pravix::String>>* PlayerProfile::GetResultItemNames()
{
    return GameDataStore::Instance()->GetStringList(ProfileKeys::ResultItemNamesKey());
}

void PlayerProfile::SetResultItemNames(pravix::List<pravix::Ref<pravix::String>>* names)
{
    GameDataStore::Instance()->SetStringList(ProfileKeys::ResultItemNamesKey(), names);
    SetResultItemsGranted(false);
}

bool PlayerProfile::AreResultItemsGranted()
{
    return GameDataStore::Instance()->GetBoolOr(ProfileKeys::ResultItemsGrantedKey(), false);
}

void PlayerProfile::SetResultItemsGranted(bool granted)
{
    GameDataStore::Instance()->SetBool(ProfileKeys::ResultItemsGrantedKey(), granted);
}
} // namespace Game
