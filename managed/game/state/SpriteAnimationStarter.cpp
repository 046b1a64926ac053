#include "managed/game/state/SpriteAnimationStarter.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SpriteAnimationStarter, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void SpriteAnimationStarter::Awake()
{
    animation = GetGameObject()->GetComponent<KiteSpriteAnimation>();
}

void SpriteAnimationStarter::OnEnable()
{
    StartCoroutine(pravix::Literal<"StartRoutine">());
}

void SpriteAnimationStarter::OnDisable()
{
    StopCoroutine(pravix::Literal<"StartRoutine">());
}

pravix::Routine SpriteAnimationStarter::StartRoutine()
{
    const int32_t seconds = randomDelay ? TessalyEngine::Random::Range(minDelay, maxDelay) : 0;
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(static_cast<float>(seconds));
    animation->SetEnabled(true);
    animation->SetLoop(false);
    animation->Restart(false);
}
} // namespace Game
