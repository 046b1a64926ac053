#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Color.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector3;

namespace
{
constexpr int32_t kPopupDepthAbove = 5;
constexpr float kRiseDelay = 0.1f;
constexpr float kRiseSeconds = 1.2f;
constexpr int32_t kRiseEase = 21;
constexpr float kGrowSeconds = 0.15f;
constexpr int32_t kGrowEase = 22;
constexpr float kFadeDelay = 0.7f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kPopupWait = 0.8f;
constexpr float kNudgeVolume = 0.63f;
} // namespace

pravix::Routine ActionResolver::MakeNumberPopupRoutine(ActionPayload* payloadArgument, bool fadeAlways)
{
    pravix::Ref<ActionPayload> payload = payloadArgument;
    pravix::String* text = pravix::Int32::ToString(payload->amount);
    if (!Object::IsAlive(popupLabel))
    {
        const Vector3 at = GetTransform()->GetPosition();
        popupLabel =
            EffectSpawner::Instance()->SpawnLabelEffect(NumberLabelName(), text, GetUnitDepth() + kPopupDepthAbove,
                                                        GetTransform()->GetParent(), at.x, at.y + kPopupRise, 0, 0);
        popupScale = 0;
        popupLabel->GetTransform()->SetLocalScale(Vector3(0, 0, 0));
        TweenEngine::StartMoveOffset(
            popupLabel,
            TweenEngine::MakeArgs({TweenText::Amount(), pravix::BoxValue(Vector3(0, kPopupRise, 0)), TweenText::Delay(),
                                   pravix::BoxValue(kRiseDelay), TweenText::Duration(), pravix::BoxValue(kRiseSeconds),
                                   TweenText::EaseCode(), pravix::BoxValue(kRiseEase)}));
    }
    else
        popupLabel->GetComponent<UILabel>()->SetText(text);

    const int32_t amount = payload->amount;
    popupLabel->GetComponent<UILabel>()->SetColor(amount > 0   ? TessalyEngine::Color(1, 0, 0)
                                                  : amount < 0 ? TessalyEngine::Color(0, 1, 0)
                                                               : TessalyEngine::Color(1, 1, 1));
    popupScale += kPopupScaleStep;
    TweenEngine::StartScale(
        popupLabel, TweenEngine::MakeArgs({TweenText::Scale(), pravix::BoxValue(Vector3(popupScale, popupScale, 0)),
                                           TweenText::Duration(), pravix::BoxValue(kGrowSeconds), TweenText::EaseCode(),
                                           pravix::BoxValue(kGrowEase)}));
    if (fadeAlways || health <= 0)
    {
        KiteTweenAlpha* fade = KiteTweenAlpha::StartOn(popupLabel, kFadeSeconds, 0);
        fade->from = 1;
        fade->delay = kFadeDelay;
        Object::Destroy(popupLabel, kPopupLifetime);
    }
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kPopupWait);
}

pravix::Routine ActionResolver::MakeHitNudgeRoutine()
{
    GameAudio::Instance()->Play(NudgeSoundName(), false, false, false, kNudgeVolume, 1, 0);
    GridUnit* unit = GetComponent<GridUnit>();
    if (unit == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    EffectSpawner::Instance()->SpawnAtTarget(NudgeEffectName(), EffectAnchor::kHigh, unit, false,
                                             SpriteView::kIdleFramesPerSecond, KitePivot::kCenter, nullptr, 0);
    if (!Object::IsAlive(view))
        co_return;
    for (const float direction : {1.0f, -1.0f})
    {
        TweenEngine::StartMoveOffset(GetGameObject(), Vector3(direction * kNudgeDistance, 0, 0), kNudgeSeconds);
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kNudgeSeconds);
    }
}
} // namespace Game
