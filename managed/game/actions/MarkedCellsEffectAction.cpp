#include "managed/game/actions/MarkedCellsEffectAction.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(MarkedCellsEffectAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine MarkedCellsEffectAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, MarkAnimation(), true);
    co_yield ActionSteps::WaitForNamedFrame(this, FirstMarkFrame());
    ActionSteps::Sound(MarkSound(), 0.7f, 1.0f, 0);
    co_yield ActionSteps::WaitForNamedFrame(this, SecondMarkFrame());
    pravix::Ref<GridUnit> unit = owner;
    const TessalyEngine::Vector3 model = unit->body->GetPosition();
    // Over the acting unit's own widgets; a unit drawn without one gives its view's top depth.
    KiteWidget* widget = unit->GetComponentInChildren<KiteWidget>();
    const int32_t depth = (widget != nullptr ? widget->GetDepth() : unit->view->GetTopDepth()) + 1;
    EffectSpawner::Instance()->SpawnSpriteEffect(MarkAnimation(), depth, unit->body->GetParent(), false,
                                                 ActionSteps::kFramesPerSecond, KitePivot::kCenter, nullptr, model.x,
                                                 model.y + 0.03f, 0, 0, true);
    co_yield ActionSteps::WaitSeconds(0.8f);
    pravix::Ref<CellList> cells = unit->targetCells;
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        GridCell* cell = ActionSteps::CellAt((*cells)[i]);
        ActionResolver* marked = cell != nullptr ? cell->GetOccupantInfo() : nullptr;
        if (marked == nullptr)
            continue;
        pravix::Ref<ActionResolver> held = marked;
        AttachTimedEffect<TimedEffectA>("TimedEffectA", true, held, unit->GetGroup(), effectTurns)->movePenalty =
            kHobbleValue;
        co_yield ActionSteps::WaitSeconds(0.2f);
        AttachTimedEffect<StrikeAfterEffect>("StrikeAfterEffect", true, held, unit->GetGroup(), effectTurns)->factor =
            kExposedFactor;
    }
    co_yield ActionSteps::WaitSeconds(1.0f);
}
} // namespace Game
