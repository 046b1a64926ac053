#include "managed/game/actions/LongLineAfflictAction.h"

#include <vector>

#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossLineAreaActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(LongLineAfflictAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine LongLineAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 114);
    Steps::Animation(this, LongLineAnimation(), true);
    Steps::Turn(this);
    Steps::Sound(BossStepNames::ScatterSoundA(), 0.45f, 1.0f, 0.23f);
    Steps::Sound(LongLineSoundB(), 0.6f, 1.0f, 1.43f);
    Steps::Sound(LongLineSoundC(), 0.6f, 1.0f, 2.22f);
    co_yield Steps::WaitForFrame(this, 24);
    Steps::LookUpTarget(this);
    co_yield StartCoroutine(BossLineAreaActionSteps::BossLineRoutine(this, power, effectTurns).Get());
    co_yield Steps::WaitForEnd(this);
    Steps::ClearAiWeights(this);
}
} // namespace Game
