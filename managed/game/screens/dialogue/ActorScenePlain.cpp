#include "managed/game/screens/dialogue/ActorScenePlain.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(ActorScenePlain, Game::ActorScene) {}

namespace Game
{
namespace
{
bool Never(TessalyEngine::GameObject*)
{
    return false;
}
} // namespace

pravix::Routine ActorScenePlain::MakeMainRoutine()
{
    SetBusy(true);
    co_yield StartCoroutine(WaitForTaps(1).Get());
    StartWalksIn(Never, 2.0f);
    co_yield StartCoroutine(WaitForTaps(3).Get());
    StartWalksOut(Never, 2.0f);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(1.0f);
    SetBusy(false);
}
} // namespace Game
