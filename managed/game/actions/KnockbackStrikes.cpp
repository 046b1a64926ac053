#include "managed/game/actions/KnockbackStrikes.h"

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(LungeSmashAction, Game::ActionScriptBase) {}
GAME_CLASS(DrainingStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(NudgeStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(FarKnockStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(BonusLungeStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(LongKnockStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(SnapKnockStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;

pravix::String* StrikeAnimation()
{
    return StandardStrikeAction::StrikeName();
}
} // namespace

pravix::Routine LungeSmashAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield StartCoroutine(MakeOwnerLungeRoutine().Get());
    Steps::Animation(this, SmashAnimation(), true, kSmashFramesPerSecond);
    co_yield Steps::WaitForNamedFrame(this, SmashFrame());
    Steps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
    Steps::Sound(ImpactSound(), 1.0f, 1.0f, 0);
    Steps::Strike(this, target, Steps::ScaledRoll(this, kRollFactor), owner);
    co_yield Steps::Knockback(this, target, knockbackCells);
    co_yield Steps::WaitForEnd(this);
    Steps::Animation(this, SpriteView::IdleName(), true);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine DrainingStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    Steps::Animation(this, StrikeAnimation(), true);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield Steps::WaitForNamedFrame(this, HitFrame());
    Steps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
    Steps::Strike(this, target, TessalyEngine::Random::Range(damageMin, damageMax), owner);
    co_yield Steps::Knockback(this, target, knockbackCells);
    pravix::Ref<GridUnit> drained = target->GetComponent<GridUnit>();
    // A unit without an action list has nothing to drain.
    if (!TessalyEngine::Object::IsAlive(drained) || drained->actions.Get() == nullptr)
        co_return;
    for (int32_t i = 0; i < drained->actions->Count(); i++)
        (*drained->actions)[i]->charge -= chargeDrain;
}

pravix::Routine NudgeStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Sound(CastSound(), 0.6f, 1.0f, 0);
    Steps::Animation(this, StrikeNames::CastAnimation(), true);
    co_yield Steps::WaitForFrame(this, 10);
    pravix::Ref<ActionResolver> target = strike->target;
    Steps::HurtEffectAt(target);
    Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
    co_yield Steps::Knockback(this, target, knockbackCells);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine FarKnockStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, StrikeAnimation(), true);
    Steps::Sound(CastSound(), 0.6f, 1.0f, 0.5f);
    Steps::Sound(CastSound(), 0.6f, 1.0f, 0.74f);
    co_yield Steps::WaitForFrame(this, 7);
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
        co_yield Steps::Evade(this, target);
    else
    {
        Steps::HurtEffectAt(target);
        Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
        co_yield Steps::Knockback(this, target, knockbackCells);
    }
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine BonusLungeStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 27);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    pravix::Ref<TeamMember> member = pravix::Ref<GridUnit>(owner)->member;
    const float scale = (member->GetStatBonusA() + 1.0f) + member->GetStatBonus();
    const int32_t amount = TruncateToInt(static_cast<float>(Steps::ScaledRoll(this, damageFactor)) * scale);
    co_yield StartCoroutine(MakeOwnerLungeRoutine().Get());
    Steps::Animation(this, LungeAnimation(), true);
    Steps::Sound(SoundA(), 0.6f, 1.0f, 0.05f);
    Steps::Sound(SoundB(), 0.6f, 1.0f, 0.26f);
    Steps::Sound(SoundC(), 0.6f, 1.0f, 0.4f);
    co_yield Steps::WaitForNamedFrame(this, ImpactFrame());
    Steps::PlacedEffect(ImpactEffect(), target, 0.035f, target->GetUnitDepth() + 1);
    co_yield Steps::WaitForNamedFrame(this, HitFrame());
    co_yield Steps::Strike(this, target, amount, owner);
    co_yield Steps::WaitForEnd(this);
    co_yield StartCoroutine(MakeReturnRoutine().Get());
}

pravix::Routine LongKnockStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, StrikeAnimation(), true);
    Steps::Sound(StrikeNames::HeavyStrikeSound(), 0.54f, 1.0f, 0.5f);
    co_yield Steps::WaitForFrame(this, 4);
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
        co_yield Steps::Evade(this, target);
    else
    {
        Steps::HurtEffectAt(target);
        co_yield Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), this);
        co_yield Steps::Knockback(this, target, knockbackCells);
    }
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine SnapKnockStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, StrikeAnimation(), true);
    Steps::Sound(StrikeNames::HeavyStrikeSound(), 0.54f, 1.0f, 0.7f);
    co_yield Steps::WaitForFrame(this, 6);
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
    {
        co_yield Steps::Evade(this, target);
        co_return;
    }
    Steps::HurtEffectAt(target);
    Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), this);
    co_yield Steps::Knockback(this, target, knockbackCells);
}
} // namespace Game
