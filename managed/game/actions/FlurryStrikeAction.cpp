#include "managed/game/actions/FlurryStrikeAction.h"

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

GAME_CLASS(FlurryStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine FlurryStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 154);
    Steps::Animation(this, AreaStrikeNames::WindUpAnimation(), true);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), 3, 0.4f, 1.0f, 0.2f);
    co_yield Steps::WaitForFrame(this, 15);
    Steps::Sound(AreaStrikeNames::FlurrySound(), 0.7f, 1.0f, 0);
    pravix::Ref<CellList> cells = MarkedCells();
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        const Vector2 point = (*cells)[i];
        pravix::Ref<ActionResolver> target = Steps::OccupantAt(point);
        Steps::PlacedHurtEffect(target, 0.035f, target->GetUnitDepth() + 1);
        // A cell marked twice counts where it first stands.
        if (cells->Count() == cells->IndexOf(point) + 1)
            co_yield Steps::Strike(this, target, Steps::ScaledRoll(this, power), owner);
        else
            Steps::Strike(this, target, Steps::PlainRoll(this), owner);
        co_yield Steps::Knockback(this, target, 1);
        co_yield Steps::WaitSeconds(0.01f);
    }
    co_yield Steps::WaitForEnd(this);
    Steps::Animation(this, SpriteView::IdleName(), true);
    co_yield Steps::WaitSeconds(0.3f);
}
} // namespace Game
