#include "managed/game/services/TeamMember.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TraitDefinition.h"

GAME_CLASS(TeamMember, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void TeamMember::SetName(pravix::String* name)
{
    GameDataStore::Instance()->SetString(pravix::String::Concat(NameKeyPrefix(), pravix::Int32::ToString(id)), name);
    memberName = name;
}
TeamMember::TeamMember() : actions(pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>()) {}

namespace teammemberdetail
{
// The component of the prefab at the path; a resource there that is no game object raises.
template <class T> T* LoadPrefabComponent(pravix::String* path)
{
    TessalyEngine::Object* loaded = TessalyEngine::Resources::Load(path);
    if (!TessalyEngine::Object::IsAlive(loaded))
        return nullptr;
    return pravix::Cast<TessalyEngine::GameObject>(loaded)->GetComponent<T>();
}

pravix::String* KeyOf(pravix::String* prefix, int32_t id)
{
    return pravix::String::Concat(prefix, pravix::Int32::ToString(id));
}
} // namespace teammemberdetail

using namespace teammemberdetail;

void TeamMember::SetTrait(pravix::String* name)
{
    traitName = name;
    trait = LoadPrefabComponent<TraitDefinition>(pravix::String::Concat(TraitPathPrefix(), name));
    GameDataStore::Instance()->SetString(KeyOf(TraitKeyPrefix(), id), name);
}

void TeamMember::SetActor(pravix::String* name)
{
    actorName = name;
    actor = LoadPrefabComponent<ActorDefinition>(pravix::String::Concat(ActorPathPrefix(), name));
    GameDataStore::Instance()->SetString(KeyOf(ActorKeyPrefix(), id), name);
}

void TeamMember::SetColor(float r, float g, float b, float a)
{
    colour = TessalyEngine::Color(r, g, b, a);
    GameDataStore::Instance()->SetColor(pravix::String::Concat(ColourKeyPrefix(), pravix::Int32::ToString(id)), colour);
}

int32_t TeamMember::GetLookOfSlot(int32_t slot)
{
    pravix::Ref<GameItem> item;
    // A view may ask before the member's first frame built its equipment: nothing is worn yet.
    if (equipment.Get() == nullptr || !equipment->TryGetValue(slot, item) || item.Get() == nullptr)
        return 0;
    return GameItem::AsDerived(item.Get())->look;
}

TessalyEngine::Color TeamMember::GetDisplayColor()
{
    if (id >= 9)
        return TessalyEngine::Color(1, 1, 1, 1);
    if (id < 0)
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
    auto* roster = PlayerProfile::Instance()->roster.Get();
    int32_t sharing = 0;
    for (int32_t i = 0; i < roster->Count(); i++)
    {
        if (TessalyEngine::Color::Equal((*roster)[i]->colour, colour))
            sharing++;
    }
    const float c = static_cast<float>(sharing) / 5.0f;
    float shades[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    shades[0] = 1.0f - 0.1f * c;
    shades[1] = 1.0f + 0.1f * c;
    shades[2] = 1.0f + 0.2f * c;
    shades[4] = 1.0f - 0.2f * c;
    const float shade = shades[id];
    return TessalyEngine::Color(colour.r * shade, colour.g * shade, colour.b * shade, 1);
}
} // namespace Game
