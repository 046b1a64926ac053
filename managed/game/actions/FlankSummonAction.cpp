#include "managed/game/actions/FlankSummonAction.h"

#include <cmath>

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/FormationSummonActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(FlankSummonAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

FlankSummonAction::FlankSummonAction()
{
    scatterDirections = pravix::Array<Vector2>::From({Vector2(0, 1), Vector2(-1, 0), Vector2(0, -1), Vector2(1, 0)});
    summonKinds = FormationSummonActionSteps::FormationKinds();
}

pravix::Routine FlankSummonAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::PlayToEnd(this, WindUpAnimation(), FlankSoundA(), 0.35f, 0.5f);
    for (int32_t n = 0; n < packSize; n++)
    {
        pravix::Ref<UnitList> units = GameStateHub::Instance()->units;
        pravix::Ref<GridUnit> beside = (*units)[TessalyEngine::Random::Range(0, units->Count())];
        targetCell = Vector2(beside->cellX, beside->cellY);
        const int32_t k = TessalyEngine::Random::Range(0, 4);
        const Vector2 s = (*scatterDirections)[k];
        for (int32_t m = kReach; m >= 0; m--)
        {
            const Vector2 p(beside->cellX + s.x * static_cast<float>(m), beside->cellY + s.y * static_cast<float>(m));
            if (FormationSummonActionSteps::IsFreeCell(p))
            {
                targetCell = p;
                break;
            }
        }
        Steps::Sound(FlankSoundB(), 0.22f, 1.0f, 0.5f);
        co_yield StartCoroutine(MakeSummonNearRoutine((*summonKinds)[k], true, targetCell).Get());
    }
}
} // namespace Game
