#include "managed/game/actions/AreaSurgeAction.h"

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

GAME_CLASS(AreaSurgeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine AreaSurgeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 26);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), 3, 0.6f, 1.0f, 0.15f);
    Steps::Animation(this, StrikeNames::AttackAnimation(), false);
    pravix::Ref<CellList> keys = MarkedCells();
    for (int32_t i = 0; i < keys->Count(); i++)
        AttachTimedEffect<TimedEffectI>("TimedEffectI", false, Steps::OccupantAt((*keys)[i]),
                                        pravix::Ref<GridUnit>(owner)->GetGroup(), effectTurns)
            ->flatBonus = effectAmount;
    co_yield Steps::WaitSeconds(1.0f);
    Steps::Animation(this, SpriteView::IdleName(), true);
}
} // namespace Game
