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
class StatBlock;

// A member of the player's roster: its number, name and colour, kept in the game-data store under keys of a
// fixed prefix and the number.
class TeamMember : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TeamMember, TessalyEngine::PravixBehaviour)
public:
    TeamMember();

    static constexpr pravix::TextConstant<"memberName"> NameKeyPrefix{};
    static constexpr pravix::TextConstant<"memberColour"> ColourKeyPrefix{};
    static constexpr pravix::TextConstant<"memberTrait"> TraitKeyPrefix{};
    static constexpr pravix::TextConstant<"memberActor"> ActorKeyPrefix{};
    // Trait and actor prefabs are the resources at these prefixes followed by their names.
    static constexpr pravix::TextConstant<"Traits/"> TraitPathPrefix{};
    static constexpr pravix::TextConstant<"Actors/"> ActorPathPrefix{};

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

    // The store keys of an action's enabled flag: prefix, number, joiner, the action's object name.
    static constexpr pravix::TextConstant<"memberAction"> ActionKeyPrefix{};
    static constexpr pravix::TextConstant<"_"> ActionKeyJoiner{};
    // Every member has the actions of the common folder; its trait's own are in the folder of its name.
    static constexpr pravix::TextConstant<"Actions/Common/"> CommonActionsPath{};
    static constexpr pravix::TextConstant<"Actions/"> TraitActionsPathPrefix{};
    static constexpr int32_t kSlotCount = 6;
    static constexpr int32_t kHighestTier = 5;
    // Members of higher numbers build no equipment or actions of their own.
    static constexpr int32_t kHighestStartedId = 10;

    // Statistics, computed on each call from the trait's base, the actor's block, the worn items and the
    // enabled actions unlocked by the current stage; rounding takes halves to the even neighbour.
    int32_t GetAttackValue();
    int32_t GetAttackValueB();
    int32_t RollAttackValue();
    // Raised by the profile's whole bonus sum's health percentage too.
    int32_t GetMaxValue();
    int32_t GetThirdValue();
    float GetRateValue();
    float GetRateA();
    float GetRateB();
    float GetRateC();
    int32_t GetScaledStat();
    int32_t GetMoveRange();
    int32_t GetSupportRadius();
    float GetBonusFactor(pravix::String* key);
    // The slot-2 item's granted action's value, scaled by that item's action value bonus; 0 for no item.
    int32_t GetGrantedActionValue();
    float GetStatBonusA();
    float GetStatBonus();
    float GetStatBonusB();
    float GetStatBonusC();
    float GetStatBonusD();
    float GetStatBonusE();
    float GetStatBonusF();
    float GetStatBonusG();
    float GetStatBonusH();
    float GetStatBonusI();
    // The sum of the stat of that name over the bonus sources; a key naming a stat of the other type raises
    // InvalidCastException.
    int32_t GetIntBonus(pravix::String* key);
    float GetFloatBonus(pravix::String* key);

    // Wears the item in its slot; the item worn there before loses its owner and is returned.
    GameItem* Equip(GameItem* item);
    // Enables the action of the name and disables the other enabled actions of its tier, storing the flags.
    void SelectAction(pravix::String* name);
    PRAVIX_MESSAGE(void, Start);
    void BuildEquipment();
    void BuildActions();

    PRAVIX_FIELD(id, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(memberName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(colour, pravix::kFieldPublic, TessalyEngine::Color){0, 0, 0, 0};
    PRAVIX_FIELD(trait, pravix::kFieldPublic, pravix::Ref<TraitDefinition>);
    PRAVIX_FIELD(traitName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(actor, pravix::kFieldPublic, pravix::Ref<ActorDefinition>);
    PRAVIX_FIELD(actorName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // The member's actions in the order they were added.
    PRAVIX_FIELD(actions, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<ActionScriptBase>>>);
    // The equipped item of each occupied slot; null until the member starts or its statistics are first read.
    PRAVIX_FIELD(equipment, pravix::kFieldPublic, pravix::Ref<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>);
    // What the member chose on the choice panel.
    PRAVIX_FIELD(choiceText, pravix::kFieldPublic, pravix::Ref<pravix::String>);

private:
    int32_t GetLookOfSlot(int32_t slot);
    pravix::String* ActionKey(ActionScriptBase* action);
    void SetActionFlag(ActionScriptBase* action, bool enabled);
    // Copies the prefab's game object under the member and takes its action, owned by the member.
    ActionScriptBase* AddActionCopy(TessalyEngine::Object* prefab);
    template <class Fold> void ForEachBonus(Fold fold);
    // The key's value summed over the stat blocks of every bonus, read by the block's reader.
    template <class T> T SumBonus(pravix::String* key, T (StatBlock::*read)(pravix::String* name));
    // A screen that starts in the frame the roster is restored reads its members before their Start: they
    // build then what Start would, once.
    void EnsureStarted();

    bool m_ActionsBuilt = false;
};
} // namespace Game
