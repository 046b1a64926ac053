#pragma once

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
// One raise of a unit's pendingReactions that a reaction routine owns: lowered once, by Release or when the
// routine goes however it goes (its effect destroyed with it included). None holds nothing.
class HeldReaction
{
public:
    explicit HeldReaction(GridUnit* raisedUnit) : unit(raisedUnit) {}
    HeldReaction(const HeldReaction&) = delete;
    HeldReaction& operator=(const HeldReaction&) = delete;
    ~HeldReaction() { Release(); }

    void Release()
    {
        if (TessalyEngine::Object::IsAlive(unit))
            unit->pendingReactions -= 1;
        unit = nullptr;
    }

private:
    pravix::Ref<GridUnit> unit;
};

class UnitEffectBase;

// The effect's object listens to the game events under the key, for the effect.
void ListenUnder(UnitEffectBase* effect, pravix::String* key);
// The effect no longer listens; its object stops listening only when no other live effect on it still
// does, so that two effects of one unit listening to one event do not silence each other.
void StopListening(UnitEffectBase* effect, pravix::String* key);

// The feed's line of the effects' table, nothing without a feed.
void ShowEffectFeedText(pravix::String* key);

// Completes the first of the stage's goals of the rule's kind, when it has one.
template <class Rule> void CompleteFirstStageGoal()
{
    pravix::List<pravix::Ref<ConditionRule>>* goals = ConditionRule::GetStageGoals();
    for (int32_t i = 0; goals != nullptr && i < goals->Count(); i++)
        if (pravix::As<Rule>((*goals)[i].Get()) != nullptr)
        {
            (*goals)[i]->SetCompleted(true);
            return;
        }
}
} // namespace Game
