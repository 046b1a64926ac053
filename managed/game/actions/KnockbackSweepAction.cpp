#include "managed/game/actions/KnockbackSweepAction.h"

#include <optional>

#include "managed/engine/Debug.h"
#include "managed/engine/Time.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EvasionModifier.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(KnockbackSweepAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine KnockbackSweepAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 67);
    Steps::Animation(this, StandardStrikeAction::StrikeName(), true);
    co_yield Steps::WaitForFrame(this, 11);
    Steps::Sound(SweepSound(), 0.6f, 1.0f, 0.58f);
    Steps::Sound(StrikeNames::SwishSound(), 0.6f, 1.0f, 0.73f);
    pravix::Ref<CellList> keys = MarkedCells();
    for (int32_t i = 0; i < keys->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = Steps::OccupantAt((*keys)[i]);
        Steps::HurtEffectAt(target);
        Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
        Steps::Knockback(this, target, knockbackCells);
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
