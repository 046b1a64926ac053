#include "managed/game/services/LeaderProfile.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"

GAME_CLASS(LeaderProfile, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

// A prefab without a stat block describes and adds nothing rather than failing.
LeaderProfile::LeaderProfile()
    : stats(pravix::NewObject<StatBlock>()), perks(pravix::NewObject<pravix::List<pravix::Ref<LeaderPerk>>>())
{
}

String* LeaderProfile::GetDisplayName()
{
    String* name = GetGameObject()->GetName();
    return LanguageSettings::Instance()->GetTextOr(String::Concat(name, NameSuffix()), TextTable(), name);
}

String* LeaderProfile::GetDescriptionText()
{
    return LanguageSettings::Instance()->GetTextOr(String::Concat(GetGameObject()->GetName(), DescriptionSuffix()),
                                                   TextTable(), pravix::Literal<"">());
}

String* LeaderProfile::GetDescription()
{
    return TrimLeadingLineBreaks(
        String::Concat(String::Concat(GetDescriptionText(), LineSeparator()), stats->Describe()));
}

int32_t LeaderProfile::GetRunCost()
{
    const float f = GetLivesMode() == 1 ? 1.0f : 1.0f - discount;
    return TessalyEngine::Mathf::RoundToInteger(static_cast<float>(price) * f);
}

bool LeaderProfile::IsUnlocked()
{
    if (GameDataStore::Instance()->GetBoolOr(AllUnlockedKey(), false))
        return true;
    return PlayerProfile::GetCurrentSlot() >= unlockLevel;
}

void LeaderProfile::SettleMission()
{
    SetLivesLeft(GetLivesLeft() - 1);
    PlayerProfile* profile = PlayerProfile::Instance();
    for (int32_t i = 0; i < perks->Count(); i++)
    {
        if (!(*perks)[i]->IsOwned())
            continue;
        const int32_t counter = profile->GetCounter();
        profile->SetCounter(counter + profile->GetBonusStats()->pointsN);
    }
}

int32_t LeaderProfile::GetLivesMode()
{
    return GameDataStore::Instance()->GetIntOr(LivesModeKey(), 1);
}

void LeaderProfile::SetLivesMode(int32_t value)
{
    GameDataStore::Instance()->SetInt(LivesModeKey(), value);
}

int32_t LeaderProfile::GetLivesLeft()
{
    return GameDataStore::Instance()->GetIntOr(LivesLeftKey(), 0);
}

void LeaderProfile::SetLivesLeft(int32_t value)
{
    if (value <= 0)
        PlayerProfile::Instance()->SetChosenPrefab(nullptr);
    GameDataStore::Instance()->SetInt(LivesLeftKey(), value);
}

void LeaderProfile::SetAllUnlocked(bool value)
{
    GameDataStore::Instance()->SetBool(AllUnlockedKey(), value);
}
} // namespace Game
