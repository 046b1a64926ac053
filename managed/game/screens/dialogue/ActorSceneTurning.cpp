#include "managed/game/screens/dialogue/ActorSceneTurning.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(ActorSceneTurning, Game::ActorScene) {}

namespace Game
{
using TessalyEngine::GameObject;

namespace
{
bool IsTurnActor(GameObject* actor)
{
    return actor->GetName()->ToLower()->View() == ActorSceneTurning::ActorNameTurn()->ToLower()->View();
}

bool IsNotTurnActor(GameObject* actor)
{
    return !IsTurnActor(actor);
}
} // namespace

pravix::Routine ActorSceneTurning::MakeMainRoutine()
{
    SetBusy(true);
    co_yield StartCoroutine(WaitForTaps(1).Get());
    StartWalksIn(IsTurnActor, 1.5f);
    co_yield StartCoroutine(WaitForTaps(4).Get());
    StartWalksOut(IsNotTurnActor, 1.5f);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.7f);
    SetBusy(false);
}
} // namespace Game
