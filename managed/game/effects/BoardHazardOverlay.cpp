#include "managed/game/effects/BoardHazardOverlay.h"

#include <utility>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/effects/DamageOverTimeEffect.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"

GAME_CLASS(BoardHazardOverlay, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using TessalyEngine::Random;
using TessalyEngine::WaitForSeconds;

constexpr int32_t kEffectSourceGroup = 1;
constexpr int32_t kPermanentTurns = -1;
constexpr float kDimSeconds = 5.0f;
constexpr float kDimAlpha = 0.4f;
constexpr float kPulseHighSeconds = 1.5f;
constexpr float kPulseLowSeconds = 1.0f;
constexpr float kPulseLowAlpha = 0.2f;
constexpr float kWobbleAmount = 0.03f;
constexpr int32_t kWobbleEase = 21;
} // namespace

void BoardHazardOverlay::Start()
{
    Begin();
}

void BoardHazardOverlay::OnDisable()
{
    Stop();
}

void BoardHazardOverlay::Begin()
{
    StartCoroutine(MakeFadeInRoutine().Get());
    StartCoroutine(MakeDimRoutine().Get());
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> units = GameStateHub::Instance()->CopyUnits();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        ActionResolver* info = pravix::Ref<GridUnit>((*units)[i])->GetInfo();
        pravix::Ref<DamageOverTimeEffect>(
            GameGenerics::ForwardCallTrue<DamageOverTimeEffect>(info, kEffectSourceGroup, kPermanentTurns))
            ->damagePerTurn = kBurnPerTurn;
    }
}

void BoardHazardOverlay::Stop()
{
    StopCoroutine(PulseRoutineName());
    StopCoroutine(WobbleRoutineName());
    hiddenOnStop->SetActive(false);
    KiteTweenAlpha::StartOn(GetGameObject(), 0.0f, 0.0f);
}

pravix::Routine BoardHazardOverlay::MakeFadeInRoutine()
{
    for (KiteWidget* piece : {piece1.Get(), piece2.Get(), piece3.Get(), piece4.Get(), piece5.Get(), piece6.Get()})
        KiteTweenAlpha::StartOn(pravix::Ref<KiteWidget>(piece)->GetGameObject(), Random::Range(5.0f, 8.0f), 1.0f);
    co_yield pravix::NewObject<WaitForSeconds>(Random::Range(3.0f, 5.0f));
    StartCoroutine(PulseRoutineName());
}

pravix::Routine BoardHazardOverlay::MakeDimRoutine()
{
    KiteTweenAlpha::StartOn(GetGameObject(), kDimSeconds, kDimAlpha);
    co_yield pravix::NewObject<WaitForSeconds>(kDimSeconds);
    StartCoroutine(WobbleRoutineName());
}

pravix::Routine BoardHazardOverlay::MakePulseRoutine()
{
    KiteTweenAlpha::StartOn(GetGameObject(), kPulseHighSeconds, kDimAlpha);
    co_yield pravix::NewObject<WaitForSeconds>(kPulseHighSeconds);
    KiteTweenAlpha::StartOn(GetGameObject(), kPulseLowSeconds, kPulseLowAlpha);
    co_yield pravix::NewObject<WaitForSeconds>(kPulseLowSeconds);
    // By name, so that Stop ends the loop.
    StartCoroutine(PulseRoutineName());
}

pravix::Routine BoardHazardOverlay::MakeWobbleRoutine()
{
    const float seconds = Random::Range(1.5f, 2.5f);
    Swing(1.0f, seconds);
    co_yield pravix::NewObject<WaitForSeconds>(seconds);
    Swing(-1.0f, seconds);
    co_yield pravix::NewObject<WaitForSeconds>(seconds);
    StartCoroutine(WobbleRoutineName());
}

void BoardHazardOverlay::Swing(float sign, float seconds)
{
    const std::pair<KiteWidget*, float> moves[] = {{piece1.Get(), sign},  {piece4.Get(), -sign}, {piece5.Get(), sign},
                                                   {piece2.Get(), -sign}, {piece3.Get(), sign},  {piece6.Get(), -sign}};
    for (const auto& [piece, direction] : moves)
    {
        auto* args = pravix::NewObject<pravix::Hashtable>();
        args->SetItem(TweenText::Amount(), pravix::BoxValue(TessalyEngine::Vector3(direction * kWobbleAmount, 0, 0)));
        args->SetItem(TweenText::Duration(), pravix::BoxValue(seconds));
        args->SetItem(TweenText::EaseCode(), pravix::BoxValue(kWobbleEase));
        TweenEngine::StartMoveVariant(pravix::Ref<KiteWidget>(piece)->GetGameObject(), args);
    }
}
} // namespace Game
