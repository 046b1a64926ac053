#include "managed/game/actions/FixedDamageBurstAction.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/MarkedCleaveAction.h"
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

GAME_CLASS(FixedDamageBurstAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine FixedDamageBurstAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, MarkedCleaveAction::WindUpAnimation(), false);
    co_yield Steps::WaitForEnd(this);
    pravix::Ref<CellList> cells = MarkedCells();
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> struck = StrikeCleaveBurstActionSteps::MarkedOccupant((*cells)[i]);
        if (struck == nullptr)
            continue;
        StrikeCleaveBurstActionSteps::PlacedAt(MarkedCleaveAction::ImpactEffect(), struck, 0, KitePivot::kCenter);
        StrikeCleaveBurstActionSteps::PlacedAt(ActionResolver::HurtName(), struck, 0.005f, KitePivot::kCenter);
        co_yield Steps::Strike(this, struck, TessalyEngine::Random::Range(damageMin, damageMax), owner);
    }
    co_yield Steps::WaitForEnd(this);
    Steps::Animation(this, SpriteView::IdleName(), true);
    co_yield Steps::WaitSeconds(0.2f);
}
} // namespace Game
