#include "managed/game/content/AlphaPulse.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"

GAME_CLASS(AlphaPulse, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void AlphaPulse::OnEnable()
{
    StartCoroutine(RoutineName());
}

void AlphaPulse::OnDisable()
{
    StopCoroutine(RoutineName());
}

pravix::Routine AlphaPulse::MakePulseRoutine()
{
    KiteTweenAlpha::StartOn(GetGameObject(), period, alphaB);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(period);
    KiteTweenAlpha::StartOn(GetGameObject(), period, alphaA);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(period);
    // By name, so that disabling stops the next swing too.
    StartCoroutine(RoutineName());
}
} // namespace Game
