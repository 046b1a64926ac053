#include "managed/game/actions/ShockwaveAction.h"

#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/AreaStrikeNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(ShockwaveAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ShockwaveAction::MakeActionRoutine(StrikeRecord* strike)
{
    pravix::Ref<GridUnit> unit = owner;
    Steps::Animation(this, AreaStrikeNames::WindUpAnimation(), true);
    co_yield Steps::WaitForFrame(this, 15);
    Steps::Sound(BlastSound(), 0.6f, 1.0f, 0);
    // The player's side around the target cell, the target cell aside, then the target.
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> struck =
        GameStateHub::Instance()->FindUnitsInSquare(0, 1, targetCell.x, targetCell.y);
    struck->Add(strike->target);
    for (int32_t i = 0; i < struck->Count(); i++)
    {
        Steps::HurtEffectAt((*struck)[i]);
        Steps::Strike(this, (*struck)[i], Steps::DamageRoll(this, power), unit);
    }
    for (int32_t i = 0; i < struck->Count(); i++)
        Steps::Knockback(this, (*struck)[i], knockbackCells);
    co_yield Steps::WaitSeconds(0.2f);
    for (int32_t i = 0; i < struck->Count(); i++)
        AttachTimedEffect<ShockwaveEffect>("ShockwaveEffect", true, (*struck)[i], unit->GetGroup(), effectTurns)
            ->damagePerTurn = effectValue;
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
