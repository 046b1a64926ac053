#include "managed/game/actions/ConfiguredSelfEffectAction.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EffectGrantActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(ConfiguredSelfEffectAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ConfiguredSelfEffectAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    GridUnit* unit = EffectGrantActionSteps::Acting(this);
    // The occupant of the unit's own cell: the unit itself.
    pravix::Ref<ActionResolver> own =
        GridBoard::Instance()->cells->Get(TessalyEngine::Vector2(unit->cellX, unit->cellY))->GetOccupantInfo();
    ActionSteps::Sound(AuraSound(), 0.7f, 1.0f, 0.2f);
    ActionSteps::Animation(this, AuraAnimation(), true);
    co_yield ActionSteps::WaitForEnd(this);
    AttachTimedEffect<ConfiguredAuraEffect>("ConfiguredAuraEffect", false, own,
                                            EffectGrantActionSteps::Acting(this)->GetGroup(), effectTurns)
        ->settings = effectSettings;
    co_yield ActionSteps::WaitSeconds(1.0f);
}
} // namespace Game
