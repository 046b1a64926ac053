#include <cmath>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/StrikeScenePoints.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
using TessalyEngine::Vector3;

namespace
{
using UnitList = pravix::List<pravix::Ref<GridUnit>>;

TessalyEngine::WaitForSeconds* SceneWait(float seconds)
{
    return pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}

TessalyEngine::GameObject* SpawnEffect(pravix::String* name, int32_t depth, TessalyEngine::Transform* parent,
                                       Vector3 at, float lifetime)
{
    return EffectSpawner::Instance()->SpawnSpriteEffect(name, depth, parent, false, 10, KitePivot::kCenter, nullptr,
                                                        at.x, at.y, at.z, lifetime, true);
}

void StartIdle(GridUnit* unit)
{
    unit->view->StartCoroutine(unit->view->MakeEffectRoutine(SpriteView::IdleName(), false, 10, true).Get());
}

void PanTo(CameraController* camera, Vector3 at)
{
    camera->StartCoroutine(camera->MakePanToPointRoutine(0, at.x, at.y, at.z).Get());
}
} // namespace

pravix::Routine MessageFeed::RunStrikeScene()
{
    sceneRunning = true;
    co_yield StartCoroutine(MakeStrikeSceneRoutine().Get());
}

pravix::Routine MessageFeed::MakeStrikeSceneRoutine()
{
    SceneEndGuard sceneEnd{this};
    pravix::Ref<StrikeScenePoints> points =
        TessalyEngine::GameObject::Find(StrikeSceneName())->GetComponent<StrikeScenePoints>();
    GameStateHub* hub = GameStateHub::Instance();
    pravix::Ref<UnitList> units = hub->CopyUnits();
    co_yield StartCoroutine(MakeFadeInRoutine(1, 0, 0, 0, 1).Get());

    SetHudShown(false, true, 0.5f);
    pravix::Ref<CameraController> camera = CameraController::Instance();
    PanTo(camera, (*points->unitPoints)[0]->GetPosition());
    camera->SetCloseZoom();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        unit->body->SetPosition((*points->unitPoints)[i]->GetPosition());
        StartIdle(unit);
        unit->ClearMoveCells();
        unit->ClearTargetCells();
    }
    if (GridUnit* active = hub->GetActiveUnit(); active != nullptr && active->cursor.Get() != nullptr)
        active->cursor->SetActive(false);
    pravix::Ref<GridUnit> target = (*GameContentLists::Instance()->markedUnits)[0];
    target->body->SetPosition(points->targetPoint->GetPosition());
    co_yield StartCoroutine(MakeFlashRoutine(1, 0, 0, 0, 1).Get());

    for (int32_t i = 0; i < units->Count(); i++)
    {
        SpriteView* view = (*units)[i]->view;
        view->StartCoroutine(view->MakeEffectRoutine(StrikePoseName(), false, 12, false).Get());
    }
    co_yield SceneWait(0.5f);

    TessalyEngine::Transform* sceneTransform = points->GetTransform();
    TessalyEngine::GameObject* gather =
        SpawnEffect(StrikeEffectA(), 500, sceneTransform, points->effectPointA->GetPosition(), 10);
    gather->GetComponent<KiteWidget>()->SetDepth((*units)[0]->view->GetTopDepth() - 1);
    co_yield SceneWait(1.5f);

    StartCoroutine(MakeDoubleFlashRoutine(1, 1, 1, 1).Get());
    SpawnEffect(StrikeEffectB(), 450, sceneTransform, points->effectPointB->GetPosition(), 10);
    co_yield SceneWait(2.0f);

    PanTo(camera, points->targetPoint->GetPosition());
    SpawnEffect(StrikeEffectB(), 500, sceneTransform, points->effectPointB->GetPosition(), 10);
    co_yield SceneWait(0.5f);

    const Vector3 hit = target->body->GetPosition();
    const int32_t hitDepth = target->GetComponentInChildren<KiteSprite>()->GetDepth() + 1;
    for (float rise : {0.03f, 0.01f, 0.02f})
        SpawnEffect(StrikeHitEffect(), hitDepth, target->body->GetParent(), Vector3(hit.x, hit.y + rise, 0), 0);
    ActionResolver* info = target->GetInfo();
    info->StartCoroutine(
        info->Run(pravix::NewObject<ActionPayload>(kStrikeAmount, nullptr, false, nullptr), true, false, true).Get());
    co_yield SceneWait(1.0f);

    co_yield StartCoroutine(MakeFadeInRoutine(1, 0, 0, 0, 1).Get());

    camera->SetWideZoom();
    // A target that outlasts the strike goes back to its cell with the party.
    if (target->GetGameObject()->GetActiveSelf())
        units->Add(target);
    for (int32_t i = 0; i < units->Count(); i++)
        (*units)[i]->body->SetLocalPosition((*units)[i]->GetCellLocalPosition());
    BoardLayout* layout = GridBoard::Instance()->currentLayout;
    camera->StartCoroutine(
        camera->MakePanToCellRoutine(0, std::trunc(layout->width * 0.5f), std::trunc(layout->height * 0.5f)).Get());
    for (int32_t i = 0; i < units->Count(); i++)
        StartIdle((*units)[i]);
    co_yield StartCoroutine(MakeFlashRoutine(1, 0, 0, 0, 1).Get());
    sceneEnd.finished = true;
    co_yield hub->StartCoroutine(hub->MakeStageRoutine().Get());
}

void MessageFeed::RecoverFromEarlyEnd()
{
    if (!TessalyEngine::Object::IsAlive(this))
        return;
    if (TessalyEngine::Object::IsAlive(flashOverlay))
        flashOverlay->SetEnabled(false);
    if (!hudShown)
        SetHudShown(true, true, kHudReturnSeconds);
}
} // namespace Game
