#include "managed/game/actions/BurstKnockbackAction.h"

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

GAME_CLASS(BurstKnockbackAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using ResolverList = pravix::List<pravix::Ref<ActionResolver>>;
} // namespace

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
} // namespace Game
