#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ProfileKeys.h"
#include "managed/game/services/StageProgress.h"

namespace Game
{
namespace playerprofilebonusdetail
{
using pravix::String;

StatBlock* AddBlock(StatBlock* sum, StatBlock* block)
{
    return block != nullptr ? StatBlock::Add(sum, block) : sum;
}

StatBlock* AddWornItems(StatBlock* sum, pravix::Dictionary<int32_t, pravix::Ref<GameItem>>* table)
{
    if (table == nullptr)
        return sum;
    table->ForEach(
        [&](int32_t, const pravix::Ref<GameItem>& item)
        {
            if (TessalyEngine::Object::IsAlive(item))
                sum = StatBlock::Add(sum, item->GetTotalStats());
        });
    return sum;
}
} // namespace playerprofilebonusdetail
using namespace playerprofilebonusdetail;

void PlayerProfile::LoadUpgradeNodes()
{
    upgradeNodes = pravix::NewObject<pravix::List<pravix::Ref<UpgradeNode>>>();
    auto* resources = TessalyEngine::Resources::LoadAll(ProfileKeys::UpgradeFolder());
    for (int32_t i = 0; i < resources->Length(); i++)
        upgradeNodes->Add(
            pravix::Cast<TessalyEngine::GameObject>(resources->Data()[i].Get())->GetComponent<UpgradeNode>());
}

LeaderProfile* PlayerProfile::InstantiateLeader(TessalyEngine::GameObject* loaded)
{
    auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(loaded));
    chosenPrefab = copy->GetComponent<LeaderProfile>();
    copy->SetName(loaded->GetName());
    for (int32_t i = 0; i < 3; i++)
        (*chosenPrefab->perks)[i]->index = i;
    return chosenPrefab;
}

LeaderProfile* PlayerProfile::GetChosenPrefab()
{
    if (TessalyEngine::Object::IsAlive(chosenPrefab))
        return chosenPrefab;
    GameDataStore* store = GameDataStore::Instance();
    if (!store->HasKey(ProfileKeys::ChosenPrefabKey()))
        return nullptr;
    auto* loaded = pravix::As<TessalyEngine::GameObject>(TessalyEngine::Resources::Load(
        String::Concat(ProfileKeys::ChosenPrefabPathPrefix(), store->GetString(ProfileKeys::ChosenPrefabKey()))));
    if (!TessalyEngine::Object::IsAlive(loaded))
        return nullptr;
    return InstantiateLeader(loaded);
}

void PlayerProfile::SetChosenPrefab(TessalyEngine::GameObject* prefab)
{
    GameDataStore* store = GameDataStore::Instance();
    if (prefab == nullptr)
    {
        store->DeleteKey(ProfileKeys::ChosenPrefabKey());
        store->DeleteKey(ProfileKeys::ChosenOptionKey());
        chosenPrefab = nullptr;
        return;
    }
    String* name = prefab->GetName();
    auto* loaded = pravix::As<TessalyEngine::GameObject>(
        TessalyEngine::Resources::Load(String::Concat(ProfileKeys::ChosenPrefabPathPrefix(), name)));
    // Stored only once it loads: a name no scene can load would stay chosen for good.
    if (!TessalyEngine::Object::IsAlive(loaded))
        return;
    store->SetString(ProfileKeys::ChosenPrefabKey(), name);
    InstantiateLeader(loaded);
}

StatBlock* PlayerProfile::GetBonusStats()
{
    StatBlock* sum = pravix::NewObject<StatBlock>();
    if (LeaderProfile* leader = GetChosenPrefab())
    {
        sum = AddBlock(sum, leader->stats);
        for (int32_t i = 0; i < leader->perks->Count(); i++)
        {
            LeaderPerk* perk = (*leader->perks)[i];
            if (perk->IsOwned())
                sum = AddBlock(sum, perk->stats);
        }
    }
    const int32_t stage = StageProgress::GetCurrentIndex();
    for (int32_t m = 0; m < roster->Count(); m++)
    {
        TeamMember* member = (*roster)[m];
        if (TessalyEngine::Object::IsAlive(member))
            sum = AddWornItems(sum, member->equipment);
        for (int32_t a = 0; a < member->actions->Count(); a++)
        {
            ActionScriptBase* action = (*member->actions)[a];
            if (action->equipped && action->unlockLevel <= stage)
                sum = AddBlock(sum, action->stats);
        }
        if (TessalyEngine::Object::IsAlive(member->actor))
            sum = AddBlock(sum, member->actor->stats);
    }
    for (int32_t u = 0; u < upgradeNodes->Count(); u++)
    {
        UpgradeNode* node = (*upgradeNodes)[u];
        if (node->IsActive())
            sum = AddBlock(sum, node->stats);
    }
    if (TessalyEngine::Object::IsAlive(loadout))
        sum = AddWornItems(sum, loadout->items);
    return sum;
}

bool PlayerProfile::IsUpgradeEffective(String* name)
{
    for (int32_t u = 0; u < upgradeNodes->Count(); u++)
    {
        UpgradeNode* node = (*upgradeNodes)[u];
        if (node->GetGameObject()->GetName()->Equals(name))
            return node->IsOwned() && node->IsActive();
    }
    return false;
}

int32_t PlayerProfile::RaisedByResultBonus(int32_t score)
{
    const float bonus = GetBonusStats()->extra19;
    const float value = static_cast<float>(score);
    return TessalyEngine::Mathf::RoundToInteger(value + value * bonus);
}
} // namespace Game
