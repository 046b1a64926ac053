#include "managed/game/services/SplashSwitcher.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/tween/TweenEngine.h"

GAME_CLASS(SplashSwitcher, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::WaitForSeconds;

void SplashSwitcher::Start()
{
    StartCoroutine(Switch().Get());
}

pravix::Routine SplashSwitcher::Switch()
{
    auto* black = pravix::NewObject<TessalyEngine::Texture2D>(1, 1);
    black->SetPixel(0, 0, TessalyEngine::Color(0, 0, 0, 1));
    black->Apply();
    TweenEngine::CreateScreenFader(black, kCoverDepth);
    TweenEngine::FadeScreenFrom(1.0f, 2.0f);
    co_yield pravix::NewObject<WaitForSeconds>(3.0f);
    TweenEngine::FadeScreenTo(1.0f, 0.5f);
    co_yield pravix::NewObject<WaitForSeconds>(0.55f);
    splashObject->SetActive(false);
    nextObject->SetActive(true);
}
} // namespace Game
