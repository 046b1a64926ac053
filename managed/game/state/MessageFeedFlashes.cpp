#include "Platform/Pravix/Heap.h"
#include "managed/engine/Color.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/state/HudFlag.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
pravix::Routine MessageFeed::MakeFlashRoutine(float duration, float red, float green, float blue, float)
{
    flashOverlay->SetColor(TessalyEngine::Color(red, green, blue, 1));
    flashOverlay->SetEnabled(true);
    KiteTweenAlpha::StartOn(flashOverlay->GetGameObject(), duration, 0);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(duration);
    flashOverlay->SetEnabled(false);
}

pravix::Routine MessageFeed::MakeFlashRoutineB(float duration, float red, float green, float blue, float alpha)
{
    return MakeFlashRoutine(duration, red, green, blue, alpha);
}

pravix::Routine MessageFeed::MakeFadeInRoutine(float duration, float red, float green, float blue, float)
{
    flashOverlay->SetColor(TessalyEngine::Color(red, green, blue, 0));
    flashOverlay->SetEnabled(true);
    KiteTweenAlpha::StartOn(flashOverlay->GetGameObject(), duration, 1);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(duration);
}

pravix::Routine MessageFeed::MakeFadeInRoutineB(float duration, float red, float green, float blue, float alpha)
{
    return MakeFadeInRoutine(duration, red, green, blue, alpha);
}

pravix::Routine MessageFeed::MakeDoubleFlashRoutine(float red, float green, float blue, float alpha)
{
    StartCoroutine(MakeFadeInRoutine(0.25f, red, green, blue, alpha));
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.25f);
    StartCoroutine(MakeFlashRoutine(0.1f, red, green, blue, alpha));
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);
    flashOverlay->SetEnabled(false);
}

TessalyEngine::GameObject* MessageFeed::PulsePanel(bool flag)
{
    pulsePanel->SetActive(true);
    pulsePanel->GetComponent<HudFlag>()->flag = flag;
    TweenEngine::StartAmountTween(pulsePanel, TessalyEngine::Vector3(0.2f, 0.2f, 0), 0.5f);
    return pulsePanel;
}
} // namespace Game
