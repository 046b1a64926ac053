#include "managed/game/actions/DashAreaActions.h"

#include <string>

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/LineCharges.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(LineDashThroughAction, Game::ActionScriptBase) {}
GAME_CLASS(RushAction, Game::ActionScriptBase) {}
GAME_CLASS(BurstKnockbackAction, Game::ActionScriptBase) {}
GAME_CLASS(BarrageAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using TessalyEngine::Vector2;
using ResolverList = pravix::List<pravix::Ref<ActionResolver>>;

GridCell* DashBoardCell(Vector2 key)
{
    pravix::Ref<GridCell> cell;
    return GridBoard::Instance()->cells->TryGetValue(key, cell) ? cell.Get() : nullptr;
}

Vector2 DashCellOf(GridUnit* unit)
{
    return Vector2(unit->cellX, unit->cellY);
}

// The line from the owner's cell to the target cell: the foes struck and the cell it stops on, walked to
// at the speed as a coroutine of the action.
TessalyEngine::Coroutine* DashWalkLine(ActionScriptBase* action, float speed, LineScan& scan)
{
    pravix::Ref<GridUnit> unit = action->owner;
    scan = LineScan::Run(unit->GetGroup(), DashCellOf(unit), action->targetCell);
    Steps::Note([&] { return "walk to " + Steps::Number(scan.stop.x) + "," + Steps::Number(scan.stop.y); });
    const TessalyEngine::Vector3 at = DashBoardCell(scan.stop)->GetStandPoint();
    return action->StartCoroutine(unit->MakeWalkRoutine(0, at.x, at.y, at.z, speed).Get());
}
} // namespace

pravix::Routine LineDashThroughAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::SpokenReaction(this, 106);
    Steps::Animation(this, WindUpAnimation(), true);
    Steps::Sound(WindUpSound(), 0.33f, 1.0f, 0.1f);
    co_yield Steps::WaitForEnd(this);
    Steps::LoopingAnimation(this, DashAnimation(), true);
    Steps::LoopingSoundGuard dash;
    dash.source = Steps::LoopingSound(DashSound(), 0.35f, 0, false);
    const Vector2 direction = Vector2::Sub(targetCell, DashCellOf(unit)).GetNormalised();
    for (int32_t k = dashReach - 1; k >= 0; k--)
    {
        const Vector2 landing =
            LineScan::IntegerKey(Vector2::Add(targetCell, Vector2::MulScalar(direction, static_cast<float>(k))));
        GridCell* cell = DashBoardCell(landing);
        if (cell != nullptr && cell->kind == GridCell::kFree)
        {
            targetCell = landing;
            break;
        }
    }
    LineScan scan;
    co_yield DashWalkLine(this, 3.0f, scan);
    pravix::Ref<ResolverList> hits = scan.struck;
    for (int32_t i = 0; i < hits->Count(); i++)
    {
        pravix::Ref<ActionResolver> hit = (*hits)[i];
        Steps::NumberedVoice(HitSoundPrefix(), 4, 0.4f, 1.0f, 0);
        Steps::HurtEffectAt(hit);
        Steps::Strike(this, hit, Steps::DamageRoll(this, power), unit);
        co_yield Steps::WaitSeconds(0.05f);
    }
    unit->TakeCell(scan.stop);
    dash.Stop();
    Steps::Animation(this, LandingAnimation(), true);
    Steps::Sound(LandingSound(), 0.22f, 1.0f, 0);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.5f);
}

pravix::Routine RushAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 33);
    Steps::LoopingAnimation(this, RushAnimation(), true);
    Steps::LoopingSoundGuard rush;
    rush.source = Steps::LoopingSound(RushSound(), 0.5f, 0, false);
    LineScan scan;
    co_yield DashWalkLine(this, 2.0f, scan);
    pravix::Ref<ResolverList> hits = scan.struck;
    for (int32_t i = 0; i < hits->Count(); i++)
    {
        pravix::Ref<ActionResolver> hit = (*hits)[i];
        Steps::HurtEffectAt(hit);
        Steps::Strike(this, hit, Steps::ScaledRoll(this, power), unit);
        co_yield Steps::WaitSeconds(0.01f);
    }
    unit->TakeCell(scan.stop);
    rush.Stop();
    Steps::Animation(this, SpriteView::IdleName(), true);
    Steps::Sound(RushEndSound(), 0.4f, 1.0f, 0);
    co_yield Steps::WaitSeconds(0.5f);
}

pravix::Routine BurstKnockbackAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    Steps::Animation(this, StrikeNames::AttackAnimation(), true);
    Steps::Sound(WindUpSound(), 0.4f, 1.0f, 0.11f);
    Steps::Sound(BurstSound(), 0.6f, 1.0f, 0.85f);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.2f);
    pravix::Ref<ResolverList> struck = GameStateHub::Instance()->FindUnitsInSquare(0, 1, targetCell.x, targetCell.y);
    struck->Insert(0, Steps::LookUpTarget(this));
    co_yield Steps::WaitSeconds(0.02f);
    if (struck->Count() > 0)
    {
        pravix::Ref<ActionResolver> first = (*struck)[0];
        TessalyEngine::Transform* at = first->GetTransform();
        const TessalyEngine::Vector3 position = at->GetPosition();
        EffectSpawner::Instance()->SpawnFrameSequence(BurstEffect(), kBurstFrames, first->GetUnitDepth() + 1,
                                                      at->GetParent(), false, Steps::kFramesPerSecond,
                                                      KitePivot::kCenter, position.x, position.y + 0.02f, 0, 0);
        Steps::Sound(DashAreaNames::ImpactSound(), 0.7f, 1.0f, 0.1f);
    }
    for (int32_t i = 0; i < struck->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = (*struck)[i];
        Steps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
        co_yield Steps::Strike(this, target, Steps::PlainRoll(this), this);
        co_yield Steps::Knockback(this, target, 1);
    }
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine BarrageAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::SpokenReaction(this, 104);
    Steps::SetCameraMode(0);
    co_yield Steps::PanToCell(this, 1, DashCellOf(unit));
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
    pravix::Ref<pravix::List<Vector2>> cells = unit->targetCells;
    if (cells->Count() > 0)
        co_yield Steps::PanToCell(this, 1, (*cells)[0]);
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        const Vector2 key = (*cells)[i];
        GridCell* cell = DashBoardCell(key);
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
