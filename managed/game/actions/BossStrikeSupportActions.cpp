#include "managed/game/actions/BossStrikeSupportActions.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(KnockbackStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(BasicStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(HeavyKnockbackAction, Game::ActionScriptBase) {}
GAME_CLASS(VoicedKnockbackAction, Game::ActionScriptBase) {}
GAME_CLASS(PlainShotAction, Game::ActionScriptBase) {}
GAME_CLASS(FactorAfflictAction, Game::ActionScriptBase) {}
GAME_CLASS(FactorMendAction, Game::ActionScriptBase) {}
GAME_CLASS(IdleAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;

constexpr int32_t kStrikeWithoutPush = -1;

// The strikes' hit after their opening: a dodge (when tested) only nudges the target; otherwise the hurt
// effect, the roll resolved (waited or left running) and the push.
pravix::Routine BossStrikeHit(ActionScriptBase* action, StrikeRecord* strike, float power, bool testsDodge,
                              bool waitsHit, int32_t knockback)
{
    pravix::Ref<ActionResolver> target = strike->target;
    if (testsDodge && strike->dodged)
    {
        co_yield Steps::Evade(action, target);
        co_return;
    }
    Steps::HurtEffectAt(target);
    TessalyEngine::Coroutine* hit = Steps::Strike(action, target, Steps::DamageRoll(action, power), action->owner);
    if (waitsHit)
        co_yield hit;
    if (knockback != kStrikeWithoutPush)
        co_yield Steps::Knockback(action, target, knockback);
}
} // namespace

pravix::Routine KnockbackStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, StrikeNames::AttackAnimation(), true);
    Steps::Sound(StrikeSound(), 0.7f, 1.0f, 0.35f);
    co_yield Steps::WaitForFrame(this, 6);
    co_yield StartCoroutine(BossStrikeHit(this, strike, power, true, true, knockbackCells).Get());
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine BasicStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Sound(StrikeSound(), 0.6f, 1.0f, 0.23f);
    Steps::Animation(this, BossStepNames::SkillAnimation(), true);
    co_yield Steps::WaitForFrame(this, 1);
    co_yield StartCoroutine(BossStrikeHit(this, strike, power, true, true, kStrikeWithoutPush).Get());
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine HeavyKnockbackAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::SpokenReaction(this, 126);
    Steps::Animation(this, StrikeNames::AttackAnimation(), true);
    Steps::Sound(StrikeSound(), 0.6f, 1.0f, 0);
    co_yield Steps::WaitForFrame(this, 14);
    co_yield StartCoroutine(BossStrikeHit(this, strike, power, false, false, knockbackCells).Get());
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine VoicedKnockbackAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::SpokenReaction(this, 117);
    Steps::Animation(this, VoicedAnimation(), true);
    Steps::NumberedVoice(BossStepNames::VoicePrefix(), BossStepNames::kVoiceCount, 0.4f, 1.0f, 0.31f);
    Steps::Sound(BossStepNames::HeavySound(), 0.7f, 1.0f, 1.4f);
    co_yield Steps::WaitForFrame(this, 14);
    co_yield StartCoroutine(BossStrikeHit(this, strike, power, false, false, knockbackCells).Get());
    co_yield Steps::WaitForEnd(this);
    Steps::ClearAiWeights(this);
}

pravix::Routine PlainShotAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::Animation(this, BossStepNames::SkillAnimation(), true, kShotFramesPerSecond);
    co_yield Steps::WaitForNamedFrame(this, BossStepNames::CastFrame());
    Steps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
    Steps::Sound(ShotSound(), 1.0f, 1.0f, 0);
    Steps::Strike(this, target, Steps::PlainRoll(this), owner);
    co_yield Steps::WaitForEnd(this);
    Steps::Animation(this, SpriteView::IdleName(), true);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.05f);
}

pravix::Routine FactorAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 88);
    Steps::Animation(this, BossStepNames::SkillAnimation(), true);
    Steps::Sound(AfflictSound(), 0.7f, 1.0f, 0.31f);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield Steps::WaitForEnd(this);
    FactorAffliction* effect = AttachTimedEffect<FactorAffliction>(
        "FactorAffliction", true, target, pravix::Ref<GridUnit>(owner)->GetGroup(), effectTurns);
    pravix::Ref<FactorAffliction>(effect)->powerScale = effectFactor;
    co_yield Steps::WaitSeconds(0.2f);
}

pravix::Routine FactorMendAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 65);
    Steps::Animation(this, BossStepNames::SkillAnimation(), true);
    Steps::Sound(MendSound(), 0.6f, 1.0f, 0.02f);
    co_yield Steps::WaitForNamedFrame(this, BossStepNames::CastFrame());
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    SupportSteps::Sparkle(target, MendEffect(), 0.015f);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFactor));
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine IdleAction::MakeActionRoutine(StrikeRecord*)
{
    co_return;
}
} // namespace Game
