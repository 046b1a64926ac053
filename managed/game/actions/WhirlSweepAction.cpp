#include "managed/game/actions/WhirlSweepAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(WhirlSweepAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine WhirlSweepAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 91);
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(CastSound(), 0.3f, 1.0f, 0.07f);
    Steps::LoopingSoundGuard loop;
    loop.source = Steps::LoopingSound(LoopSound(), 0.35f, 0.5f, false);
    co_yield Steps::WaitForFrame(this, 8);
    pravix::Ref<CellList> keys = MarkedCells();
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
} // namespace Game
