#include "managed/game/services/PlayerProfile.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/CompletedEntryList.h"
#include "managed/game/services/Fighter.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/ProfileKeys.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/TextTableNames.h"

GAME_CLASS(PlayerProfile, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace playerprofiledetail
{
using pravix::String;

String* NameKey(int32_t slot)
{
    return String::Concat(ProfileKeys::NameKeyPrefix(), pravix::Int32::ToString(slot));
}
} // namespace playerprofiledetail
using namespace playerprofiledetail;

PlayerProfile::PlayerProfile()
    : coinsMasked(ProfileKeys::kCoinOffset),
      intMap(pravix::NewObject<pravix::Dictionary<pravix::Ref<String>, int32_t>>()),
      roster(pravix::NewObject<pravix::List<pravix::Ref<TeamMember>>>()),
      itemCounts(pravix::NewObject<pravix::Dictionary<pravix::Ref<String>, int32_t>>()),
      stagePenalties(pravix::NewObject<pravix::List<int32_t>>())
{
}

int32_t PlayerProfile::ProfileKeysOffset()
{
    return ProfileKeys::kCoinOffset;
}

PlayerProfile* PlayerProfile::Instance()
{
    if (!TessalyEngine::Object::IsAlive(s_Instance))
    {
        s_Instance =
            pravix::NewObject<TessalyEngine::GameObject>(ProfileKeys::ObjectName())->AddComponent<PlayerProfile>();
        // Made at run time, the profile has no scene to give it the per-stage table its readers index.
        for (int32_t penalty : ProfileKeys::kStagePenalties)
            s_Instance->stagePenalties->Add(penalty);
        s_Instance->Load();
    }
    return s_Instance;
}

void PlayerProfile::Load()
{
    GameDataStore* store = GameDataStore::Instance();
    SetMaskedValue(store->GetInt(GameDataStore::MoneyKey()));
    SetCounter(store->GetInt(GameDataStore::CounterKey()));
    intMap = store->GetIntMap(ProfileKeys::IntMapKey());
    SetName1(store->GetString(NameKey(1)));
    LoadUpgradeNodes();
    LoadInventory();
    BuildRoster();
}

int32_t PlayerProfile::GetEntryCountStatic()
{
    return CompletedEntryList::CompletedEntries()->Count();
}

int32_t PlayerProfile::GetEntryThreshold(int32_t stageIndex)
{
    const int32_t index = stageIndex == -1 ? GetCurrentSlot() : stageIndex;
    if (index < 0 || index >= 7)
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
    return ProfileKeys::kEntryThresholds[index];
}

int32_t PlayerProfile::GetCurrentSlot()
{
    return StageProgress::GetCurrentIndex();
}

bool PlayerProfile::IsEntryActive(pravix::String* entryName)
{
    auto* nodes = Instance()->upgradeNodes.Get();
    for (int32_t i = 0; nodes != nullptr && i < nodes->Count(); i++)
        if ((*nodes)[i]->GetGameObject()->GetName()->Equals(entryName))
            return (*nodes)[i]->IsActive();
    pravix::ThrowNullReference();
}

void PlayerProfile::SetMaskedValue(int32_t value)
{
    GameDataStore::Instance()->SetInt(GameDataStore::MoneyKey(), value);
    // Wraps like the 32-bit sum it is.
    coinsMasked = static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(ProfileKeys::kCoinOffset));
}

void PlayerProfile::SetCounter(int32_t value)
{
    counter = value;
    GameDataStore::Instance()->SetInt(GameDataStore::CounterKey(), value);
}

String* PlayerProfile::GetName(int32_t slot)
{
    String* fallback = LanguageSettings::Instance()->GetTextOr(
        String::Concat(ProfileKeys::NameTextKeyPrefix(), pravix::Int32::ToString(slot)), TextTableNames::General(),
        String::Empty());
    return GameDataStore::Instance()->GetStringOr(NameKey(slot), fallback);
}

void PlayerProfile::SetName(int32_t slot, String* name)
{
    GameDataStore::Instance()->SetString(NameKey(slot), name);
}

String* PlayerProfile::GetExtraText1()
{
    return GameDataStore::Instance()->GetStringOr(ProfileKeys::ExtraText1Key(), ProfileKeys::ExtraText1Default());
}

String* PlayerProfile::GetExtraText2()
{
    return GameDataStore::Instance()->GetStringOr(ProfileKeys::ExtraText2Key(), ProfileKeys::ExtraText2Default());
}

void PlayerProfile::SetExtraText1(String* text)
{
    GameDataStore::Instance()->SetString(ProfileKeys::ExtraText1Key(), text);
}

void PlayerProfile::SetExtraText2(String* text)
{
    GameDataStore::Instance()->SetString(ProfileKeys::ExtraText2Key(), text);
}
} // namespace Game
