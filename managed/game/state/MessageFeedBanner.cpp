#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
void HideBanner(KiteSpriteAnimation* banner)
{
    if (TessalyEngine::Object::IsAlive(banner))
        banner->GetGameObject()->SetActive(false);
}
} // namespace

pravix::Routine MessageFeed::MakePhaseBannerRoutine()
{
    GameAudio::Instance()->Play(BannerSound(), false, false, false, kBannerVolume, 1.0f, kBannerSoundDelay);
    pravix::Ref<KiteSpriteAnimation> banner = GameStateHub::Instance()->inputLocked ? bannerB : bannerA;
    if (TessalyEngine::Object::IsAlive(banner))
    {
        banner->GetGameObject()->SetActive(true);
        banner->Restart(false);
    }
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kBannerSeconds);
    HideBanner(bannerB);
    HideBanner(bannerA);
}
} // namespace Game
