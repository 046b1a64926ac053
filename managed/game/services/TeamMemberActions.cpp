#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;

void TeamMember::Start()
{
    if (id > kHighestStartedId)
        return;
    BuildEquipment();
    BuildActions();
}

void TeamMember::EnsureStarted()
{
    if (id > kHighestStartedId)
        return;
    if (equipment.Get() == nullptr)
        BuildEquipment();
    // A disabled member never starts, and keeps the actions it was given.
    if (GetEnabled())
        BuildActions();
}

void TeamMember::BuildEquipment()
{
    equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    auto* inventory = PlayerProfile::Instance()->inventory.Get();
    for (int32_t slot = 0; slot < kSlotCount; slot++)
    {
        for (int32_t i = 0; i < inventory->Count(); i++)
        {
            GameItem* item = (*inventory)[i];
            if (item->kind != 0 || item->ownerIndex < 0 || item->ownerIndex != id ||
                GameItem::AsDerived(item)->slot != slot)
                continue;
            equipment->Set(slot, item);
            break;
        }
    }
}

String* TeamMember::ActionKey(ActionScriptBase* action)
{
    return String::Concat(String::Concat(ActionKeyPrefix(), pravix::Int32::ToString(id)),
                          String::Concat(ActionKeyJoiner(), action->GetGameObject()->GetName()));
}

void TeamMember::SetActionFlag(ActionScriptBase* action, bool enabled)
{
    action->equipped = enabled;
    GameDataStore::Instance()->SetBool(ActionKey(action), enabled);
}

ActionScriptBase* TeamMember::AddActionCopy(TessalyEngine::Object* prefab)
{
    auto* source = pravix::Cast<GameObject>(prefab);
    auto* copy = pravix::Cast<GameObject>(TessalyEngine::Object::Instantiate(source));
    copy->SetName(source->GetName());
    copy->GetTransform()->SetParent(GetTransform());
    return copy->GetComponent<ActionScriptBase>();
}

void TeamMember::BuildActions()
{
    if (m_ActionsBuilt)
        return;
    m_ActionsBuilt = true;
    if (equipment.Get() == nullptr)
        TessalyEngine::Debug::WriteError(pravix::Literal<"Member actions built before its equipment">());

    auto* common = TessalyEngine::Resources::LoadAll(CommonActionsPath());
    for (int32_t i = 0; i < common->Length(); i++)
    {
        ActionScriptBase* action = AddActionCopy(common->Data()[i].Get());
        action->equipped = true;
        actions->Add(action);
    }

    auto* own = TessalyEngine::Resources::LoadAll(
        String::Concat(String::Concat(TraitActionsPathPrefix(), traitName.Get()), pravix::Literal<"/">()));
    for (int32_t i = 0; i < own->Length(); i++)
    {
        ActionScriptBase* action = AddActionCopy(own->Data()[i].Get());
        bool tierTaken = false;
        for (int32_t a = 0; a < actions->Count() && action->unlockLevel != 0; a++)
            tierTaken |= (*actions)[a]->equipped && (*actions)[a]->unlockLevel == action->unlockLevel;
        action->equipped =
            !tierTaken && GameDataStore::Instance()->GetBoolOr(ActionKey(action), action->unlockLevel <= 0);
        actions->Add(action);
    }

    for (int32_t tier = 1; tier <= kHighestTier; tier++)
    {
        ActionScriptBase* first = nullptr;
        bool enabled = false;
        for (int32_t a = 0; a < actions->Count(); a++)
        {
            ActionScriptBase* action = (*actions)[a];
            if (action->unlockLevel != tier)
                continue;
            enabled |= action->equipped;
            if (first == nullptr)
                first = action;
        }
        if (!enabled && first != nullptr)
            SetActionFlag(first, true);
    }

    if (equipment.Get() == nullptr)
        return;
    equipment->ForEach(
        [&](const int32_t&, const pravix::Ref<GameItem>& item)
        {
            auto grant = [&](ActionScriptBase* source)
            {
                ActionScriptBase* action = AddActionCopy(source->GetGameObject());
                action->sourceItem = item;
                action->equipped = true;
                actions->Add(action);
            };
            StatBlock* total = item->GetTotalStats();
            if (TessalyEngine::Object::IsAlive(total->grantedAction.Get()))
                grant(total->grantedAction);
            if (item->grantedActions.Get() != nullptr)
                for (int32_t i = 0; i < item->grantedActions->Count(); i++)
                    grant((*item->grantedActions)[i]);
        });
}

void TeamMember::SelectAction(String* name)
{
    ActionScriptBase* chosen = nullptr;
    for (int32_t a = 0; a < actions->Count() && chosen == nullptr; a++)
        if (*(*actions)[a]->GetGameObject()->GetName() == *name)
            chosen = (*actions)[a];
    // No action of the name: nothing to choose between.
    if (chosen == nullptr)
        return;
    for (int32_t a = 0; a < actions->Count(); a++)
    {
        ActionScriptBase* other = (*actions)[a];
        if (other->unlockLevel == chosen->unlockLevel && other->equipped)
            SetActionFlag(other, false);
    }
    SetActionFlag(chosen, true);
}

GameItem* TeamMember::Equip(GameItem* item)
{
    const int32_t slot = GameItem::AsDerived(item)->slot;
    // A member restored this frame takes what it wears from the inventory first, as its start would.
    if (equipment.Get() == nullptr)
        BuildEquipment();
    pravix::Ref<GameItem> old;
    if (equipment->TryGetValue(slot, old))
    {
        old->ownerIndex = -1;
        equipment->Remove(slot);
    }
    item->ownerIndex = id;
    equipment->Set(slot, item);
    PlayerProfile::Instance()->SaveInventory();
    return old.Get();
}
} // namespace Game
