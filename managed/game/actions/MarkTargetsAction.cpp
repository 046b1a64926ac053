#include "managed/game/actions/MarkTargetsAction.h"

#include <cstdint>
#include <string>

#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/AreaStrikeActionSteps.h"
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

GAME_CLASS(MarkTargetsAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine MarkTargetsAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 30);
    Steps::Animation(this, MarkAnimation(), true);
    Steps::Sound(MarkSound(), 0.6f, 1.0f, 0);
    co_yield Steps::WaitForNamedFrame(this, MarkFrame());
    Steps::EffectAt(MarkEffect(), pravix::Ref<GridUnit>(owner)->GetInfo(), EffectAnchor::kJustAbove,
                    KitePivot::kCenter);
    pravix::Ref<CellList> cells = MarkedCells();
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        ActionResolver* target = Steps::OccupantAt((*cells)[i]);
        Steps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
    }
    co_yield Steps::WaitForEnd(this);
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        ActionResolver* target = Steps::OccupantAt((*cells)[i]);
        Steps::Note([&] { return "mark " + Steps::NameOf(target); });
        target->GetGameObject()->AddComponent<TargetMarkEffect>()->turnsLeft = 1;
    }
    co_yield Steps::WaitSeconds(1.0f);
}
} // namespace Game
