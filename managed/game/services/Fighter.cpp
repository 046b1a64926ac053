#include "managed/game/services/Fighter.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextByIndex.h"
#include "managed/game/services/PlayerProfile.h"

GAME_CLASS(Fighter, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Mathf;
using TessalyEngine::Object;

Fighter::Fighter() : Equipment(pravix::NewObject<EquipmentTable>()) {}

String* Fighter::DefaultItemName(int32_t slot)
{
    return TextByIndex(slot,
                       {pravix::Literal<"Keepsake-PlainCrown">(), pravix::Literal<"Keepsake-PlainGloves">(),
                        pravix::Literal<"Keepsake-PlainCore">(), pravix::Literal<"Keepsake-PlainBoots">()},
                       pravix::Literal<"Keepsake-PlainCharm">());
}

int32_t Fighter::AttachmentForSlot(int32_t slot)
{
    static constexpr int32_t kPositions[kSlotCount] = {4, 2, 5, 3, 2};
    return kPositions[slot];
}

StatBlock* Fighter::GetEquippedStats()
{
    auto* total = pravix::NewObject<StatBlock>();
    for (int32_t slot = 0; slot < kSlotCount; slot++)
    {
        pravix::Ref<FighterItem> item;
        if (Equipment->TryGetValue(slot, item))
            total = StatBlock::Add(total, item->GetTotalStats());
    }
    return total;
}

// Attack is the block's points A with its percent A, HP points B with percent B (and the profile's
// extra 12), defence points C with percent C: the same pairs the members' stats read.
int32_t Fighter::GetAttack()
{
    StatBlock* stats = GetEquippedStats();
    return Mathf::RoundToInteger(static_cast<float>(AttackBase + stats->pointsA) * (stats->percentA + 1));
}

int32_t Fighter::GetMaxHp()
{
    StatBlock* stats = GetEquippedStats();
    const float bonus = PlayerProfile::Instance()->GetBonusStats()->extra12;
    return Mathf::RoundToInteger(static_cast<float>(MaxHpBase + stats->pointsB) * (stats->percentB + 1 + bonus));
}

int32_t Fighter::GetDefence()
{
    StatBlock* stats = GetEquippedStats();
    return Mathf::RoundToInteger(static_cast<float>(DefenceBase + stats->pointsC) * (stats->percentC + 1));
}

void Fighter::Start()
{
    CurrentHp = GetMaxHp();
    FillDefaultEquipment();
    BuildVisuals();
}

void Fighter::FillDefaultEquipment()
{
    PlayerProfile* profile = PlayerProfile::Instance();
    Equipment = pravix::NewObject<EquipmentTable>();
    for (int32_t slot = 0; slot < kSlotCount; slot++)
    {
        for (int32_t i = 0; i < profile->inventory->Count(); i++)
        {
            auto* item = pravix::As<FighterItem>((*profile->inventory)[i].Get());
            if (item != nullptr && item->kind == 4 && item->HasFixedColor() && item->GetSlot() == slot)
            {
                Equipment->Add(slot, item);
                break;
            }
        }
    }
    for (int32_t slot = 0; slot < kSlotCount; slot++)
    {
        if (!Equipment->ContainsKey(slot))
            Equip(pravix::As<FighterItem>(profile->AddItems(DefaultItemName(slot), 1)));
    }
}

void Fighter::NewAttachments()
{
    Attachments = pravix::NewObject<pravix::List<pravix::Ref<FighterPart>>>();
    for (int32_t i = 0; i < kPartCount; i++)
        Attachments->Add(nullptr);
}

FighterPart* Fighter::AttachBody(String* path)
{
    auto* prefab = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Resources::Load(path));
    auto* copy = pravix::Cast<TessalyEngine::GameObject>(Object::Instantiate(prefab));
    copy->SetName(prefab->GetName());
    copy->GetTransform()->SetParent(GetTransform());
    return copy->GetComponent<FighterPart>();
}

void Fighter::BuildVisuals()
{
    NewAttachments();
    (*Attachments)[0] = AttachBody(BodyPrefabA());
    (*Attachments)[1] = AttachBody(BodyPrefabB());
    for (int32_t slot = 0; slot < kSlotCount; slot++)
    {
        pravix::Ref<FighterItem> item;
        if (Equipment->TryGetValue(slot, item))
            AttachVisual(item);
    }
}

void Fighter::AttachVisual(FighterItem* item)
{
    TessalyEngine::Component* visual = item->GetTotalStats()->attachedPrefab;
    if (!Object::IsAlive(visual))
        return;
    TessalyEngine::GameObject* prefab = visual->GetGameObject();
    auto* copy = pravix::Cast<TessalyEngine::GameObject>(Object::Instantiate(prefab));
    copy->SetName(prefab->GetName());
    copy->GetTransform()->SetParent(GetTransform());
    (*Attachments)[AttachmentForSlot(item->GetSlot())] = copy->GetComponent<FighterPart>();
}

void Fighter::Equip(FighterItem* item)
{
    if (item == nullptr)
        return;
    const int32_t slot = item->GetSlot();
    pravix::Ref<FighterItem> worn;
    if (Equipment->TryGetValue(slot, worn))
    {
        if (Attachments.Get() != nullptr)
        {
            FighterPart* shown = (*Attachments)[AttachmentForSlot(slot)];
            if (Object::IsAlive(shown))
                Object::Destroy(shown->GetGameObject());
            (*Attachments)[AttachmentForSlot(slot)] = nullptr;
        }
        worn->ownerIndex = -1;
        Equipment->Remove(slot);
    }
    item->ownerIndex = 0;
    Equipment->Add(slot, item);
    PlayerProfile::Instance()->SaveInventory();
    if (Object::IsAlive(item->GetTotalStats()->attachedPrefab.Get()))
    {
        if (Attachments.Get() == nullptr)
            NewAttachments();
        AttachVisual(item);
    }
}
} // namespace Game
