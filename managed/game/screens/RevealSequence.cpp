#include "managed/game/screens/RevealSequence.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

GAME_CLASS(RevealSequence, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void RevealSequence::Start()
{
    AnimatedObject->SetActive(true);
    StartCoroutine(Run().Get());
}

pravix::Routine RevealSequence::Run()
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kFlashDelay);
    FlashObject->SetActive(true);
    TessalyEngine::Object::Destroy(FlashObject.Get(), kFlashSeconds);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kAfterFlash);
    KiteSpriteAnimation* animation = AnimatedObject->GetComponent<KiteSpriteAnimation>();
    pravix::Ref<KiteSpriteAnimation>(animation)->SetNamePrefix(RevealedPrefix());
    while (true)
    {
        animation->Restart(false);
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kRestartInterval);
    }
}
} // namespace Game
