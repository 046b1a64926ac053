#include "managed/game/actions/MarkedCleaveAction.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/StrikeCleaveBurstActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(MarkedCleaveAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine MarkedCleaveAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    co_yield StartCoroutine(StrikeCleaveBurstActionSteps::WindUp(this, 0.68f).Get());
    Steps::Animation(this, SwingAnimation(), false);
    pravix::Ref<CellList> cells = MarkedCells();
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> struck = StrikeCleaveBurstActionSteps::MarkedOccupant((*cells)[i]);
        if (struck == nullptr)
            continue;
        Steps::EffectAt(ImpactEffect(), struck, EffectAnchor::kCentre, KitePivot::kBottom);
        Steps::Sound(ImpactSound(), 0.6f, 1.0f, 0);
        Steps::Strike(this, struck, Steps::DamageRoll(this, power), owner);
        co_yield Steps::Knockback(this, struck, knockbackCells);
        StrikeCleaveBurstActionSteps::AddStrikeAffliction(this, struck, effectTurns, effectValue);
    }
    co_yield Steps::WaitSeconds(0.5f);
    Steps::Animation(this, SpriteView::IdleName(), true);
}
} // namespace Game
