#include "managed/game/actions/PullAction.h"

#include <optional>
#include <string>

#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(PullAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

// The pull's frames over the unit where it stands.
void PullFrames(GridUnit* pulledArgument)
{
    pravix::Ref<GridUnit> pulled = pulledArgument;
    TessalyEngine::Transform* at = pulled->GetTransform();
    const Vector3 position = at->GetPosition();
    EffectSpawner::Instance()->SpawnFrameSequence(
        PullAction::PullEffect(), PullAction::kPullFrames, pulled->view->GetTopDepth() + 3, at->GetParent(), false,
        Steps::kFramesPerSecond, KitePivot::kCenter, position.x, position.y + 0.02f, 0, 0);
}
} // namespace

pravix::Routine PullAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    pravix::Ref<GridUnit> pulled = Steps::LookUpTarget(this)->GetComponent<GridUnit>();
    Steps::Animation(this, PullAnimation(), true);
    Steps::Sound(PullSoundA(), 0.7f, 1.0f, 0);
    co_yield Steps::WaitForNamedFrame(this, PullFrame());
    pravix::Ref<GridUnit> unit = owner;
    const std::optional<Vector2> cell =
        GridBoard::Instance()->NearestReachableCell(nullptr, Vector2(unit->cellX, unit->cellY), targetCell);
    if (!cell)
    {
        SupportSteps::NoCellFor(this);
        co_return;
    }
    Steps::Sound(PullSoundB(), 0.7f, 1.0f, 0);
    PullFrames(pulled);
    pulled->view->FadeOut(0.3f);
    Steps::Note(
        [&] { return Steps::NameOf(pulled) + " pulled to " + Steps::Number(cell->x) + "," + Steps::Number(cell->y); });
    pulled->PlaceOnCell(cell->x, cell->y);
    PullFrames(pulled);
    pulled->view->FadeIn(0.5f);
    StartCoroutine(pulled->view->MakeEffectRoutine(SpriteView::IdleName(), false, Steps::kFramesPerSecond, true).Get());
    co_yield Steps::WaitSeconds(0.2f);
}
} // namespace Game
