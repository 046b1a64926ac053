#include "managed/game/state/SpriteAnimationLooper.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SpriteAnimationLooper, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void SpriteAnimationLooper::Awake()
{
    animation = GetGameObject()->GetComponent<KiteSpriteAnimation>();
    animation->RebuildFrames();
    animation->SetLoop(false);
}

void SpriteAnimationLooper::OnEnable()
{
    StartCoroutine(pravix::Literal<"LoopRoutine">());
}

void SpriteAnimationLooper::OnDisable()
{
    StopCoroutine(pravix::Literal<"LoopRoutine">());
}

pravix::Routine SpriteAnimationLooper::LoopRoutine()
{
    constexpr float kShortestPause = 0.3f;
    constexpr float kLongestPause = 2.0f;
    animation->SetNamePrefix(namePrefix);
    animation->Restart(false);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(
        TessalyEngine::Random::Range(kShortestPause, kLongestPause));
    StartCoroutine(pravix::Literal<"LoopRoutine">());
}
} // namespace Game
