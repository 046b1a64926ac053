#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GameItem;
class TraitDefinition;
class ActorDefinition;
class ActionScriptBase;

// A member of the player's roster: its number, name and colour, kept in the game-data store under keys of a
// fixed prefix and the number.
class TeamMember : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TeamMember, TessalyEngine::PravixBehaviour)
public:
    TeamMember();

    static pravix::String* NameKeyPrefix() { return pravix::Literal<"memberName">(); }
    static pravix::String* ColourKeyPrefix() { return pravix::Literal<"memberColour">(); }
    static pravix::String* TraitKeyPrefix() { return pravix::Literal<"memberTrait">(); }
    static pravix::String* ActorKeyPrefix() { return pravix::Literal<"memberActor">(); }
    // Trait and actor prefabs are the resources at these prefixes followed by their names.
    static pravix::String* TraitPathPrefix() { return pravix::Literal<"Traits/">(); }
    static pravix::String* ActorPathPrefix() { return pravix::Literal<"Actors/">(); }

    // Stores the name under the member's name key, then shows it.
    void SetName(pravix::String* name);
    pravix::String* GetName() const { return memberName; }
    // Stores the colour under the member's colour key.
    void SetColor(float r, float g, float b, float a);
    // Loads the trait prefab of the name and stores the name; a resource there that is no game object
    // raises InvalidCastException, a missing one leaves no trait.
    void SetTrait(pravix::String* name);
    pravix::String* GetTraitName() const { return traitName; }
    // The same with the actor prefab.
    void SetActor(pravix::String* name);
    pravix::String* GetActorName() const { return actorName; }
    // The member's actor definition, which its class and portrait come from; null before SetActor.
    ActorDefinition* GetPrefabInfo() { return actor.Get(); }
    // The look number of the item worn in slot 0, 1 or 2, 0 when the slot is empty.
    int32_t GetLookOfSlot0() { return GetLookOfSlot(0); }
    int32_t GetLookOfSlot1() { return GetLookOfSlot(1); }
    int32_t GetLookOfSlot2() { return GetLookOfSlot(2); }
    // The colour shaded by the member's number, so members of one colour tell apart; white from number 9.
    TessalyEngine::Color GetDisplayColor();

    int32_t id = 0;
    pravix::Ref<pravix::String> memberName;
    TessalyEngine::Color colour{0, 0, 0, 0};
    pravix::Ref<TraitDefinition> trait;
    pravix::Ref<pravix::String> traitName;
    pravix::Ref<ActorDefinition> actor;
    pravix::Ref<pravix::String> actorName;
    // The member's actions in the order they were added.
    pravix::Ref<pravix::List<pravix::Ref<ActionScriptBase>>> actions;
    // The equipped item of each occupied slot; null until the member starts.
    pravix::Ref<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>> equipment;
    // What the member chose on the choice panel.
    pravix::Ref<pravix::String> choiceText;

private:
    int32_t GetLookOfSlot(int32_t slot);
};
} // namespace Game
