#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CellMarkerSize.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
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

pravix::Routine GridCell::MakeRefusalMarkRoutine()
{
    const Vector3 at = GetTransform()->GetPosition();
    pravix::Ref<TessalyEngine::GameObject> mark = EffectSpawner::Instance()->SpawnSpriteEffect(
        RefusalMarkName(), marker->GetDepth() + 1, GetTransform()->GetParent(), false, kBlinkFramesPerSecond,
        KitePivot::kCenter, nullptr, at.x, at.y, at.z, -1, false);
    mark->GetComponent<KiteSprite>()->SetColor(kRefusalColour);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kRefusalMarkSeconds);
    if (!Object::IsAlive(mark))
        co_return;
    KiteTweenAlpha::StartOn(mark, kRefusalFadeSeconds, 0);
    Object::Destroy(mark, kRefusalFadeSeconds);
}

pravix::Routine GridCell::MakePathMarkerRoutine(GridCell* cell, bool fadeOut, float red, float green, float blue, float,
                                                float scale)
{
    const Vector3 at = cell->GetTransform()->GetPosition();
    pravix::Ref<TessalyEngine::GameObject> effect = EffectSpawner::Instance()->SpawnSpriteEffect(
        EffectSpawner::PathMarkerName(), kPathMarkerDepth, GameStateHub::Instance()->markerTransform, false,
        kBlinkFramesPerSecond, KitePivot::kCenter, nullptr, at.x, at.y + kPathMarkerRise, at.z, -1, false);
    // An empty pool (the spawner has logged it) leaves the cell without a path marker.
    if (effect.Get() == nullptr)
        co_return;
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
pravix::Routine GridCell::MakeCellFlashRoutine(GridCell* cell, float delay)
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(delay);
    if (!Object::IsAlive(cell->occupant))
        co_return;
    GridUnit* unit = cell->GetOccupantUnit();
    const int32_t depth = (unit != nullptr ? ActionResolver::GetUnitDepth(unit) : 0) + 2;
    const Vector3 at = cell->GetTransform()->GetPosition();
    pravix::Ref<TessalyEngine::GameObject> flash = EffectSpawner::Instance()->SpawnSpriteEffect(
        CellFlashName(), depth, cell->GetTransform()->GetParent(), false, kBlinkFramesPerSecond, KitePivot::kCenter,
        nullptr, at.x, at.y + 0.025f, at.z, -1, false);
    const Color colour = GridBoard::Instance()->markColorA;
    flash->GetComponent<KiteSprite>()->SetColor(Color(colour.r, colour.g, colour.b, 0));
    KiteTweenAlpha::StartOn(flash, 0.2f, 1);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.2f);
    KiteTweenAlpha::StartOn(flash, 0.4f, 0);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.5f);
    Object::Destroy(flash);
}

void GridCell::SpawnFlashMarker(TessalyEngine::GameObject* target, float red, float green, float blue, float alpha,
                                float scale)
{
    const Vector3 at = target->GetTransform()->GetPosition();
    TessalyEngine::GameObject* marker = EffectSpawner::Instance()->SpawnSpriteEffect(
        FlashMarkerName(), kPathMarkerDepth, target->GetTransform()->GetParent(), false, kBlinkFramesPerSecond,
        KitePivot::kCenter, nullptr, at.x, at.y, at.z, -1, false);
    marker->GetTransform()->SetLocalScale(Vector3(scale, scale, 0));
    marker->GetComponent<KiteSprite>()->SetColor(Color(red, green, blue, alpha));
    marker->AddComponent<CellMarkerSize>();
    auto* args = pravix::NewObject<pravix::Hashtable>();
    args->SetItem(TweenText::From(), pravix::BoxValue(0.0f));
    args->SetItem(TweenText::To(), pravix::BoxValue(0.3f));
    args->SetItem(TweenText::Duration(), pravix::BoxValue(0.2f));
    args->SetItem(TweenText::LoopKind(), pravix::BoxValue(int32_t{2}));
    args->SetItem(TweenText::OnUpdate(), AlphaMethod());
    TweenEngine::TweenValue(marker, args);
    Object::Destroy(marker, 0.2f);
}
} // namespace Game
