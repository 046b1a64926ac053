#include "managed/game/actions/SweepStrikes.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(WhirlSweepAction, Game::ActionScriptBase) {}
GAME_CLASS(CleaveSweepAction, Game::ActionScriptBase) {}
GAME_CLASS(ArcSweepAction, Game::ActionScriptBase) {}
GAME_CLASS(AfflictingSweepAction, Game::ActionScriptBase) {}
GAME_CLASS(SplashStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using CellList = pravix::List<TessalyEngine::Vector2>;

// The cleave's and the arc's walk: each hit waited, each push but the last key's left running.
pravix::Routine SweepWaitingEachHit(ActionScriptBase* action, float damageFactor, int32_t knockbackCells)
{
    pravix::Ref<CellList> keys = pravix::Ref<GridUnit>(action->owner)->targetCells;
    for (int32_t i = 0; i < keys->Count(); i++)
    {
        const TessalyEngine::Vector2 key = (*keys)[i];
        pravix::Ref<ActionResolver> target = Steps::OccupantAt(key);
        Steps::HurtEffectAt(target);
        const bool last = keys->IndexOf(key) + 1 == keys->Count();
        co_yield Steps::Strike(action, target, Steps::DamageRoll(action, damageFactor), action->owner);
        if (last)
            co_yield Steps::Knockback(action, target, knockbackCells);
        else
            Steps::Knockback(action, target, knockbackCells);
    }
}
} // namespace

pravix::Routine WhirlSweepAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 91);
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(CastSound(), 0.3f, 1.0f, 0.07f);
    Steps::LoopingSoundGuard loop;
    loop.source = Steps::LoopingSound(LoopSound(), 0.35f, 0.5f, false);
    co_yield Steps::WaitForFrame(this, 8);
    pravix::Ref<CellList> keys = pravix::Ref<GridUnit>(owner)->targetCells;
    for (int32_t i = 0; i < keys->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = Steps::OccupantAt((*keys)[i]);
        Steps::NumberedVoice(StrikeNames::VoicePrefix(), 4, 0.4f, 1.0f, 0);
        Steps::HurtEffectAt(target);
        Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
        Steps::Knockback(this, target, knockbackCells);
        co_yield Steps::WaitSeconds(0.1f);
    }
    co_yield Steps::WaitForEnd(this);
    loop.Stop();
    Steps::Sound(ClosingSound(), 0.1f, 1.0f, 0);
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine CleaveSweepAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), 4, 0.6f, 1.0f, 0.7f);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), 4, 0.6f, 1.0f, 0.9f);
    co_yield Steps::WaitForFrame(this, 7);
    co_yield SweepWaitingEachHit(this, damageFactor, knockbackCells);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.3f);
}

pravix::Routine ArcSweepAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(FirstCastSound(), 0.6f, 1.0f, 0.38f);
    Steps::Sound(SecondCastSound(), 0.6f, 1.0f, 0.45f);
    co_yield Steps::WaitForFrame(this, 4);
    co_yield SweepWaitingEachHit(this, damageFactor, knockbackCells);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine AfflictingSweepAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(FirstCastSound(), 0.5f, 1.0f, 0.11f);
    Steps::Sound(SecondCastSound(), 0.6f, 1.0f, 1.05f);
    co_yield Steps::WaitForFrame(this, 10);
    pravix::Ref<CellList> keys = pravix::Ref<GridUnit>(owner)->targetCells;
    for (int32_t i = 0; i < keys->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = Steps::OccupantAt((*keys)[i]);
        Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
        co_yield Steps::Knockback(this, target, knockbackCells);
        AttachTimedEffect<TimedEffectF>("TimedEffectF", true, target, pravix::Ref<GridUnit>(owner)->GetGroup(),
                                        effectTurns)
            ->movePenalty = effectParam;
    }
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.5f);
}

pravix::Routine SplashStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(FirstCastSound(), 0.7f, 1.0f, 0.65f);
    Steps::Sound(SecondCastSound(), 0.7f, 1.0f, 0.77f);
    co_yield Steps::WaitForFrame(this, 7);
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> targets =
        GameStateHub::Instance()->FindUnitsInSquare(kSplashedGroup, 1, targetCell.x, targetCell.y);
    targets->Insert(0, Steps::LookUpTarget(this));
    for (int32_t i = 0; i < targets->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = (*targets)[i];
        Steps::HurtEffectAt(target);
        Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
        co_yield Steps::WaitSeconds(0.1f);
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
