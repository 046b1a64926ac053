#include "managed/game/actions/SweepStrikeAction.h"

#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/AreaStrikeActionSteps.h"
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

GAME_CLASS(SweepStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// The resolver of the cell's occupant; none for an empty cell or an occupant without one.
ActionResolver* AreaResolverAt(Vector2 key)
{
    GridCell* cell = AreaStrikeActionSteps::AreaBoardCell(key);
    if (cell == nullptr || cell->occupant == nullptr)
        return nullptr;
    return cell->occupant->GetComponent<ActionResolver>();
}
} // namespace

pravix::Routine SweepStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 32);
    Steps::Animation(this, SweepAnimation(), true);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), 3, 0.4f, 1.0f, 0.2f);
    Steps::Sound(AreaStrikeNames::FlurrySound(), 0.6f, 1.0f, 0.82f);
    co_yield Steps::WaitForNamedFrame(this, SweepFrame());
    pravix::Ref<CellList> cells = MarkedCells();
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = AreaResolverAt((*cells)[i]);
        if (target == nullptr)
            continue;
        Steps::HurtEffectAt(target);
        if (!target->GetGameObject()->GetActiveSelf())
            continue;
        Steps::Strike(this, target, Steps::ScaledRoll(this, power), owner);
        co_yield Steps::Knockback(this, target, 1);
    }
    co_yield Steps::WaitForEnd(this);
    Steps::Animation(this, SpriteView::IdleName(), true);
    co_yield Steps::WaitSeconds(0.3f);
}
} // namespace Game
