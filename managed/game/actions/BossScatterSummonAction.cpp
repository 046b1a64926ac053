#include "managed/game/actions/BossScatterSummonAction.h"

#include <optional>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossState.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/MinionMarker.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(BossScatterSummonAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

bool BossScatterSummonAction::InBothLists(Vector2 point)
{
    BoardLayout* layout = GridBoard::Instance()->currentLayout;
    return TessalyEngine::Object::IsAlive(layout) && layout->positions->Contains(point) &&
           layout->specialPoints->Contains(point);
}

pravix::Routine BossScatterSummonAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::SpokenReaction(this, kReactionId);
    Steps::Animation(this, ScatterPose(), true);
    Steps::Sound(BossStepNames::ScatterSoundA(), 0.45f, 1.0f, 0.23f);
    Steps::Sound(ScatterSoundB(), 0.6f, 1.0f, 1.44f);
    co_yield Steps::WaitForEnd(this);
    // Drawn again only while both lists hold the point; a layout that holds every point near the boss in both
    // would keep the frame drawing for ever, so the draws stop at a bound and the last point is taken.
    Vector2 first = RollScatterPoint(-kReach, kReach + 1, -kReach, kReach + 1);
    for (int32_t draws = 1; InBothLists(first); draws++)
    {
        if (draws >= kMaxDraws)
        {
            TessalyEngine::Debug::WriteWarning(pravix::String::Concat(DrawBoundText(), GetGameObject()->GetName()));
            break;
        }
        first = RollScatterPoint(-kReach, kReach + 1, -kReach, kReach + 1);
    }
    Steps::Note([&] { return "scatter at " + Steps::Number(first.x) + "," + Steps::Number(first.y); });
    GridUnit::FaceTowardCell(unit, first.x, first.y);
    Steps::Sound(SummonSound(), 0.3f, 1.0f, 0);
    co_yield StartCoroutine(MakeSummonNearRoutine(kScatterling, false, first).Get());
    const Vector2 second = RollScatterPoint(-kReach, kReach + 1, -kReach, kReach + 1);
    Steps::Note([&] { return "scatter at " + Steps::Number(second.x) + "," + Steps::Number(second.y); });
    Steps::Sound(SummonSound(), 0.3f, 1.0f, 0);
    co_yield StartCoroutine(MakeSummonNearRoutine(kScatterling, false, second).Get());
    Steps::ClearAiWeights(this);
}
} // namespace Game
