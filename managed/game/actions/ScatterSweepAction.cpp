#include "managed/game/actions/ScatterSweepAction.h"

#include <string>

#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ScatterSweepAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine ScatterSweepAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::SpokenReaction(this, 49);
    Steps::Animation(this, StrikeNames::SpellAnimation(), true);
    co_yield Steps::WaitForNamedFrame(this, SweepFrame());
    Steps::Sound(SweepSound(), 0.7f, 1.0f, 0.25f);
    Steps::Sound(SweepSound(), 0.7f, 1.0f, 0.32f);
    pravix::Ref<CellList> keys = MarkedCells();
    for (int32_t i = 0; i < keys->Count(); i++)
    {
        // The sweep's target moves from cell to cell; the use's close reads the last one.
        strike->target = Steps::OccupantAt((*keys)[i]);
        TakeStrike(strike);
        Steps::HurtEffectAt(strike->target);
        Steps::Strike(this, strike->target, Steps::DamageRoll(this, damageFactor), owner);
        Steps::Knockback(this, strike->target, knockbackCells);
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
