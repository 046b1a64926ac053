#include <optional>
#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
using TessalyEngine::Vector2;

GridUnit* ActionScriptBase::PlaceListedUnit(int32_t index, float x, float y)
{
    pravix::Ref<GridCell> cell = GridBoard::Instance()->cells->Get(Vector2(x, y));
    pravix::String* name = (*GameContentLists::Instance()->unitNames)[index];
    auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(
        TessalyEngine::Resources::Load(pravix::String::Concat(GameContentLists::ListedUnitPrefix(), name)),
        cell->GetStandPoint(), TessalyEngine::Quaternion::IdentityRotation()));
    pravix::Ref<GridUnit> summoned = copy->GetComponent<GridUnit>();
    summoned->contentIndex = index;
    copy->SetName(name);
    copy->GetTransform()->SetParent(GameStateHub::Instance()->markerTransform, true);
    summoned->GetInfo()->group = 1;
    summoned->Setup();
    copy->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
    pravix::Ref<SpriteView> view = summoned->view;
    view->SetWidgetsEnabled(false);
    summoned->cellX = x;
    summoned->cellY = y;
    cell->SetKind(GridCell::kOccupied);
    cell->occupant = copy;
    copy->GetTransform()->SetLocalPosition(summoned->GetCellLocalPosition());
    summoned->moveStart = copy->GetTransform()->GetPosition();
    view->SetWidgetsEnabled(true);
    return summoned;
}

pravix::Routine ActionScriptBase::MakeSummonRoutine(int32_t index, bool skipFinalWait, float x, float y)
{
    ActionSteps::Note(
        [&]
        { return "summon " + std::to_string(index) + " at " + ActionSteps::Number(x) + "," + ActionSteps::Number(y); });
    // A board without a camera controller keeps its fixed view, as a reinforcement's arrival does there.
    if (CameraController* camera = CameraController::Instance())
    {
        camera->SetMode(0);
        co_yield StartCoroutine(camera->MakePanToCellRoutine(0, x, y).Get());
    }

    pravix::Ref<GridUnit> summoned = PlaceListedUnit(index, x, y);
    pravix::Ref<SpriteView> view = summoned->view;
    pravix::String* shown = view->baseName;
    if (pravix::String::IsNullOrEmpty(shown))
        shown = summoned->GetGameObject()->GetName();
    pravix::String* ownAppear = pravix::String::Concat(AppearPrefix(), shown);
    KiteAtlas* atlas = view->defaultAtlas;
    if (Object::IsAlive(atlas) && atlas->FindSprite(pravix::String::Concat(ownAppear, AppearFrameSuffix())) != nullptr)
        co_yield StartCoroutine(view->MakeEffectRoutine(ownAppear, false, 12, true).Get());
    else
    {
        StartCoroutine(view->MakeEffectRoutine(PlainAppearEffect(), false, 10, true).Get());
        view->FadeIn(kSummonFadeSeconds);
        EffectSpawner::Instance()->SpawnAtTarget(SummonEffectName(), EffectAnchor::kCentre, summoned, false, 10,
                                                 KitePivot::kBottom, nullptr, 0);
        ActionSteps::Sound(SummonSound(), kSummonSoundVolume, 1.0f, 0);
    }

    if (UnitAI* logic = GetGameObject()->GetComponent<UnitAI>())
    {
        logic->UpdateThreat();
        // A unit that cannot be moved keeps the facing of its prefab.
        if (logic->targetCell && GridBoard::Instance()->cells->ContainsKey(*logic->targetCell) &&
            !summoned->GetInfo()->immovable)
            GridUnit::FaceTowardCell(summoned, logic->targetCell->x, logic->targetCell->y);
    }

    GameStateHub* hub = GameStateHub::Instance();
    hub->units->Insert(TessalyEngine::Mathf::ClampRange(hub->activeIndex, 0, hub->units->Count()), summoned);
    hub->insertedUnits++;
    summoned->acted = true;
    summoned->moved = true;
    summoned->done = true;
    if (!skipFinalWait)
        co_yield ActionSteps::WaitSeconds(kSummonPause);
}

pravix::Routine ActionScriptBase::MakeSummonNearRoutine(int32_t index, bool skipFinalWait, Vector2 point)
{
    const std::optional<Vector2> cell = GridBoard::Instance()->NearestFreeCell(point);
    if (!cell)
    {
        ActionSteps::Note([] { return std::string("no cell for a summon"); });
        TessalyEngine::Debug::WriteWarning(
            pravix::String::Concat(NoSummonCellText(), pravix::Ref<GridUnit>(owner)->GetGameObject()->GetName()));
        co_return;
    }
    co_yield StartCoroutine(MakeSummonRoutine(index, skipFinalWait, cell->x, cell->y).Get());
}

Vector2 ActionScriptBase::RollScatterPoint(int32_t xLow, int32_t xHigh, int32_t yLow, int32_t yHigh)
{
    pravix::Ref<GridUnit> acting = owner;
    const int32_t dx = TessalyEngine::Random::Range(xLow, xHigh);
    const int32_t dy = TessalyEngine::Random::Range(yLow, yHigh);
    const Vector2 point(acting->cellX + static_cast<float>(dx), acting->cellY + static_cast<float>(dy));
    ActionSteps::Note([&] { return "point " + ActionSteps::Number(point.x) + "," + ActionSteps::Number(point.y); });
    return point;
}

void ActionScriptBase::AimAtFreeCell()
{
    if (const std::optional<Vector2> free = GridBoard::Instance()->NearestFreeCell(targetCell))
        targetCell = *free;
}
} // namespace Game
