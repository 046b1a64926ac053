#include "managed/game/actions/VoicedKnockbackAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/BossStrikeSupportActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(VoicedKnockbackAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine VoicedKnockbackAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::SpokenReaction(this, 117);
    Steps::Animation(this, VoicedAnimation(), true);
    Steps::NumberedVoice(BossStepNames::VoicePrefix(), BossStepNames::kVoiceCount, 0.4f, 1.0f, 0.31f);
    Steps::Sound(BossStepNames::HeavySound(), 0.7f, 1.0f, 1.4f);
    co_yield Steps::WaitForFrame(this, 14);
    co_yield StartCoroutine(
        BossStrikeSupportActionSteps::BossStrikeHit(this, strike, power, false, false, knockbackCells).Get());
    co_yield Steps::WaitForEnd(this);
    Steps::ClearAiWeights(this);
}
} // namespace Game
