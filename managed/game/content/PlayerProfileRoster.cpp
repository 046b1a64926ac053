#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/NewGameSetup.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/ColourTables.h"
#include "managed/game/services/Fighter.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameModeSettings.h"
#include "managed/game/services/LoadoutItem.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ProfileKeys.h"

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

namespace
{
String* MemberKey(String* prefix, int32_t id)
{
    return String::Concat(prefix, pravix::Int32::ToString(id));
}

// The actor's default name; none without an actor.
String* ActorName(TeamMember* member)
{
    return Object::IsAlive(member->actor.Get()) ? member->actor->GetDefaultName() : String::Empty();
}
} // namespace

TeamMember* PlayerProfile::NewMember(String* trait, int32_t id)
{
    auto* holder = pravix::NewObject<GameObject>(String::Concat(ProfileKeys::MemberObjectPrefix(), trait));
    TeamMember* member = holder->AddComponent<TeamMember>();
    member->id = id;
    return member;
}

void PlayerProfile::AddWornItem(TeamMember* member, String* displayName)
{
    GameItem* added = AddItems(displayName, 1);
    if (added == nullptr)
    {
        TessalyEngine::Debug::WriteError(
            String::Concat(pravix::Literal<"PlayerProfile: no starting item named ">(), displayName));
        return;
    }
    member->Equip(GameItem::AsDerived(added));
}

TeamMember* PlayerProfile::CreateMemberFromPreset(MemberTemplate* preset, String* trait, int32_t colourIndex,
                                                  int32_t id)
{
    TeamMember* member = NewMember(trait, id);
    const TessalyEngine::Color colour = ColourTables::MemberColour(colourIndex);
    member->SetColor(colour.r, colour.g, colour.b, colour.a);
    member->SetTrait(trait);
    member->SetActor(preset->prefab->GetName());
    member->SetName(ActorName(member));
    for (int32_t i = 0; i < preset->abilities->Count(); i++)
    {
        String* key = String::Concat(MemberKey(TeamMember::ActionKeyPrefix(), id),
                                     String::Concat(TeamMember::ActionKeyJoiner(), (*preset->abilities)[i]->GetName()));
        GameDataStore::Instance()->SetBool(key, true);
    }
    member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    for (int32_t i = 0; i < preset->items->Count(); i++)
        AddWornItem(member, (*preset->items)[i]->GetDisplayName());
    return member;
}

TeamMember* PlayerProfile::CreateDefaultMember(String* trait, String* actor, int32_t id, TessalyEngine::Color colour)
{
    TeamMember* member = NewMember(trait, id);
    member->SetColor(colour.r, colour.g, colour.b, colour.a);
    member->SetTrait(trait);
    member->SetActor(actor);
    member->SetName(ActorName(member));
    member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    for (const char* item : ProfileKeys::kStartingItems)
        AddWornItem(member, pravix::Str(item));
    return member;
}

void PlayerProfile::CreateLoadout()
{
    auto* holder = pravix::NewObject<GameObject>(ProfileKeys::LoadoutObjectName());
    holder->GetTransform()->SetParent(GetTransform());
    loadout = holder->AddComponent<Loadout>();
    loadout->SendMessage(ProfileKeys::LoadoutSetUpMessage(), nullptr, TessalyEngine::kDontRequireReceiver);
}

void PlayerProfile::CreateFighter()
{
    if (Object::IsAlive(fighter.Get()))
        return;
    auto* holder = pravix::NewObject<GameObject>(FighterObjectName());
    holder->GetTransform()->SetParent(GetTransform());
    fighter = holder->AddComponent<Fighter>();
}

// A member without a stored colour is left out with its id logged, so one damaged entry keeps the rest.
void PlayerProfile::RestoreMembers()
{
    GameDataStore* store = GameDataStore::Instance();
    for (int32_t id = 0; id <= ProfileKeys::kHighestMemberId; id++)
    {
        if (!store->HasKey(MemberKey(TeamMember::NameKeyPrefix(), id)))
            continue;
        if (!store->HasKey(MemberKey(TeamMember::ColourKeyPrefix(), id)))
        {
            TessalyEngine::Debug::WriteError(
                String::Concat(pravix::Literal<"PlayerProfile: member without a stored colour left out: ">(),
                               pravix::Int32::ToString(id)));
            continue;
        }
        String* trait = store->GetStringOr(MemberKey(TeamMember::TraitKeyPrefix(), id), String::Empty());
        TeamMember* member = NewMember(trait, id);
        member->SetName(store->GetString(MemberKey(TeamMember::NameKeyPrefix(), id)));
        const TessalyEngine::Color colour = store->GetColor(MemberKey(TeamMember::ColourKeyPrefix(), id));
        member->SetColor(colour.r, colour.g, colour.b, colour.a);
        member->SetTrait(trait);
        member->SetActor(store->GetStringOr(MemberKey(TeamMember::ActorKeyPrefix(), id), String::Empty()));
        roster->Add(member);
    }
}

void PlayerProfile::BuildRoster()
{
    if (roster.Get() != nullptr)
    {
        for (int32_t i = 0; i < roster->Count(); i++)
            if (Object::IsAlive((*roster)[i].Get()))
                Object::Destroy((*roster)[i]->GetGameObject());
        roster->Clear();
    }
    if (Object::IsAlive(loadout.Get()))
        Object::Destroy(loadout->GetGameObject());
    roster = pravix::NewObject<pravix::List<pravix::Ref<TeamMember>>>();

    if (NewGameSetup* preset = NewGameSetup::Instance(); Object::IsAlive(preset))
    {
        for (int32_t id = 0; id < NewGameSetup::kMemberCount; id++)
            roster->Add(CreateMemberFromPreset((*preset->MemberTemplates)[id],
                                               pravix::Str(ProfileKeys::kStartingTraits[id]),
                                               ProfileKeys::kPresetColours[id], id));
        CreateLoadout();
        auto* items = preset->StartingInventory->items.Get();
        for (int32_t i = 0; i < items->Count(); i++)
        {
            GameItem* added = AddItems((*items)[i]->GetDisplayName(), 1);
            if (added != nullptr)
                loadout->Equip(GameItem::AsLoadoutItem(added));
        }
        GameModeSettings::ApplyMode(preset->Mode);
        // A prepared start is used once: later loads keep the roster the player has saved since.
        NewGameSetup::instance = nullptr;
        return;
    }
    if (GameDataStore::Instance()->GetBool(GameDataStore::NewGameKey()))
    {
        for (int32_t i = 0; i < inventory->Count(); i++)
            Object::Destroy((*inventory)[i]->GetGameObject());
        inventory->Clear();
        itemCounts->Clear();
        SaveInventory();
        for (int32_t id = 0; id < NewGameSetup::kMemberCount; id++)
            roster->Add(CreateDefaultMember(pravix::Str(ProfileKeys::kStartingTraits[id]),
                                            pravix::Str(ProfileKeys::kStartingActors[id]), id,
                                            ColourTables::MemberColour(ProfileKeys::kNewGameColours[id])));
        CreateLoadout();
        // The defaults are in the store now: a save loaded later restores its own roster and inventory
        // instead of starting the new game over.
        GameDataStore::Instance()->SetBool(GameDataStore::NewGameKey(), false);
        return;
    }
    RestoreMembers();
    CreateLoadout();
}
} // namespace Game
