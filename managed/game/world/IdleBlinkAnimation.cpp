#include "managed/game/world/IdleBlinkAnimation.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Random.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(IdleBlinkAnimation, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void IdleBlinkAnimation::Start()
{
    animation = GetComponent<KiteSpriteAnimation>();
    animation->SetLoop(false);
    animation->SetEnabled(false);
    animation->SetFramesPerSecond(kFramesPerSecond);
}

void IdleBlinkAnimation::OnEnable()
{
    StartCoroutine(MakeBlinkRoutine());
}

pravix::Routine IdleBlinkAnimation::MakeBlinkRoutine()
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(TessalyEngine::Random::Range(60.0f, 300.0f));
    animation->SetEnabled(true);
    animation->SetLoop(false);
    animation->SetFramesPerSecond(kFramesPerSecond);
    animation->Restart(false);
    StartCoroutine(MakeBlinkRoutine());
}
} // namespace Game
