#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/battle/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
using TessalyEngine::Color;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

void GridCell::SpawnTapEffect()
{
    const Vector3 at = GetTransform()->GetPosition();
    TessalyEngine::GameObject* effect = EffectSpawner::Instance()->SpawnFrameSequence(
        TapEffectName(), kTapFrames, marker->GetDepth() + 1, GetTransform()->GetParent(), false, kBlinkFramesPerSecond,
        KitePivot::kCenter, at.x, at.y, at.z, 0);
    effect->GetComponent<KiteSprite>()->SetColor(marker->GetColor());
}

pravix::Routine GridCell::MakePathMarkerRoutine(GridCell* cell, bool fadeOut, float red, float green, float blue, float,
                                                float scale)
{
    const Vector3 at = cell->GetTransform()->GetPosition();
    pravix::Ref<TessalyEngine::GameObject> effect = EffectSpawner::Instance()->SpawnSpriteEffect(
        EffectSpawner::PathMarkerName(), kPathMarkerDepth, GameStateHub::Instance()->markerTransform, false,
        kBlinkFramesPerSecond, KitePivot::kCenter, nullptr, at.x, at.y + kPathMarkerRise, at.z, -1, false);
    effect->GetTransform()->SetLocalScale(Vector3(scale, scale, 1));
    KiteSprite* sprite = effect->GetComponent<KiteSprite>();
    sprite->SetColor(Color(red, green, blue, 0));
    cell->pathMarker = effect;
    effect->SetName(PathMarkerObjectName());
    effect->SetActive(true);
    KiteTweenAlpha::StartOn(effect, 0.1f, 1);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.05f);
    if (!Object::IsAlive(effect))
        co_return;
    sprite->MarkChanged();
    if (fadeOut)
    {
        KiteTweenAlpha::StartOn(effect, 0.4f, 0);
        Object::Destroy(effect, 0.4f);
    }
}
} // namespace Game
