#include "managed/game/actions/BarrageAction.h"

#include <cstdint>

#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/DashAreaNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(BarrageAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine BarrageAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::SpokenReaction(this, 104);
    Steps::SetCameraMode(0);
    co_yield Steps::PanToCell(this, 1, ActionSteps::CellOf(unit));
    co_yield Steps::ShakeCamera(this, 0.25f);
    Steps::LoopingAnimation(this, DashAreaNames::AttackAnimationB(), false);
    Steps::LoopingSoundGuard channel;
    channel.source = Steps::LoopingSound(ChannelSound(), 0.7f, 0, true);
    co_yield Steps::WaitSeconds(1.0f);
    co_yield Steps::ShakeCamera(this, 0.22f);
    co_yield Steps::WaitSeconds(1.0f);
    co_yield Steps::ShakeCamera(this, 0.2f);
    co_yield Steps::WaitSeconds(1.0f);
    Steps::ShakeCamera(this, 0.3f);
    pravix::Ref<CellList> cells = unit->targetCells;
    if (cells->Count() > 0)
        co_yield Steps::PanToCell(this, 1, (*cells)[0]);
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        const Vector2 key = (*cells)[i];
        GridCell* cell = ActionSteps::CellAt(key);
        ActionResolver* found =
            cell != nullptr && cell->occupant != nullptr ? cell->occupant->GetComponent<ActionResolver>() : nullptr;
        if (found == nullptr || found->health <= 0)
            continue;
        pravix::Ref<ActionResolver> target = found;
        co_yield Steps::PanToCell(this, 0, key);
        Steps::Sound(DashAreaNames::ImpactSound(), 0.6f, 1.0f, 0);
        Steps::EffectAt(ActionResolver::HurtName(), target, EffectAnchor::kCentre, KitePivot::kBottom);
        Steps::Strike(this, target, Steps::DamageRoll(this, power), unit);
        co_yield Steps::WaitSeconds(0.1f);
    }
    co_yield Steps::WaitSeconds(0.2f);
    channel.Stop();
    Steps::Animation(this, SpriteView::IdleName(), true);
}
} // namespace Game
