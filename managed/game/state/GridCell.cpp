#include "managed/game/state/GridCell.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CellMarkerSize.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(GridCell, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Application;
using TessalyEngine::Color;
using TessalyEngine::Object;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
Vector2 CellSizeScaled(Vector2 size, float factor)
{
    return Vector2(size.x * factor, size.y * factor);
}
} // namespace

void GridCell::Start()
{
    marker = GetComponent<KiteWidget>();
    cellWidth = marker->GetWidth();
    cellHeight = marker->GetHeight();
    if (!Application::GetIsPlaying())
    {
        marker->SetEnabled(true);
        SwitchCollider(true);
        if (kind == kFree)
        {
            const Color free = GridBoard::Instance()->cellColor;
            marker->SetColor(Color(free.r, free.g, free.b, kEditorFreeAlpha));
        }
        return;
    }
    if (!special)
    {
        marker->SetWidth(cellWidth / 4);
        marker->SetHeight(cellHeight / 4);
    }
    if (GridBoard::Instance()->allCellsFree)
        marker->SetEnabled(false);
    else if (kind == kBlocked)
        GetGameObject()->SetActive(false);
    SwitchCollider(false);
    SwitchMarker(false);
}

void GridCell::SwitchCollider(bool enabled)
{
    // Cells built without one (tests, board scripts) have nothing to switch.
    if (auto* collider = GetComponent<TessalyEngine::Collider>())
        collider->SetEnabled(enabled);
}

void GridCell::SwitchMarker(bool enabled)
{
    if (Object::IsAlive(marker))
        marker->SetEnabled(enabled);
}

void GridCell::ColourMarker(Color colour)
{
    if (Object::IsAlive(marker))
        marker->SetColor(colour);
}

void GridCell::SetKind(int32_t newKind)
{
    kind = newKind;
    const bool playing = Application::GetIsPlaying();
    GridBoard* board = GridBoard::Instance();
    switch (newKind)
    {
    case kBlocked:
        if (playing)
            SwitchCollider(true);
        SwitchMarker(false);
        break;
    case kFree:
        if (playing)
        {
            SwitchCollider(false);
            SwitchMarker(false);
        }
        else
        {
            SwitchMarker(true);
            const Color free = board->cellColor;
            ColourMarker(Color(free.r, free.g, free.b, kEditorFreeAlpha));
        }
        if (board->selectedCell.Get() == this)
            board->selectedCell = nullptr;
        break;
    case kOccupied:
        SwitchCollider(true);
        SwitchMarker(true);
        ColourMarker(board->occupiedColor);
        break;
    case kFallen:
        SwitchCollider(true);
        SwitchMarker(true);
        ColourMarker(board->cellColor);
        break;
    default:
        pravix::Throw(pravix::NewObject<pravix::ArgumentOutOfRangeException>());
    }
}

void GridCell::RefreshCollider(bool on)
{
    // Only a free cell's collider follows its marks: blocked, occupied and fallen cells stay solid, so line of
    // sight keeps stopping at them once a marking is cleared.
    if (Application::GetIsPlaying())
        SwitchCollider(on || kind != kFree);
}

void GridCell::SetHighlighted(bool on)
{
    targetMarked = on;
    RefreshCollider(on);
}

void GridCell::SetWalkMarked(bool on)
{
    walkMarked = on;
    RefreshCollider(on);
}

void GridCell::SetDashMarked(bool on)
{
    dashMarked = on;
    RefreshCollider(on);
}

void GridCell::SetSupportMarked(bool on)
{
    supportMarked = on;
    walkMarked = on;
    RefreshCollider(on);
}

void GridCell::SetSpecial(bool on)
{
    special = on;
    RefreshCollider(on);
    GridBoard* board = GridBoard::Instance();
    ColourMarker(on ? board->markColorD : board->cellColor);
}

ActionResolver* GridCell::GetOccupantInfo()
{
    if (!Object::IsAlive(occupant))
        return nullptr;
    return occupant->GetComponent<ActionResolver>();
}

GridUnit* GridCell::GetOccupantUnit()
{
    if (!Object::IsAlive(occupant))
        return nullptr;
    return occupant->GetComponent<GridUnit>();
}

Vector3 GridCell::GetStandPoint()
{
    Vector3 position = GetTransform()->GetPosition();
    position.y -= kStandDrop;
    return position;
}

Vector3 GridCell::GetLocalPoint()
{
    return GetTransform()->GetLocalPosition();
}

pravix::Routine GridCell::MakeMarkerTween(KiteWidget* widget, bool pulse, bool useWidgetSize, Color, Color second,
                                          float fromScale, float toScale, float seconds)
{
    TessalyEngine::GameObject* object = widget->GetGameObject();
    const Vector2 widgetSize(static_cast<float>(widget->GetWidth()), static_cast<float>(widget->GetHeight()));
    const Vector2 base =
        useWidgetSize ? widgetSize : Vector2(static_cast<float>(cellWidth), static_cast<float>(cellHeight));
    TweenEngine::StopTweens(object);
    if (object->GetComponent<CellMarkerSize>() == nullptr)
        object->AddComponent<CellMarkerSize>();
    auto* args = pravix::NewObject<pravix::Hashtable>();
    args->SetItem(TweenText::OnUpdate(), SizeMethod());
    if (pulse)
    {
        widget->SetColor(GridBoard::Instance()->highlightColor);
        args->SetItem(TweenText::From(), pravix::BoxValue(CellSizeScaled(widgetSize, fromScale)));
        args->SetItem(TweenText::To(),
                      pravix::BoxValue(CellSizeScaled(
                          Vector2(static_cast<float>(cellWidth), static_cast<float>(cellHeight)), 0.5f)));
        args->SetItem(TweenText::Duration(), pravix::BoxValue(seconds / 10.0f));
        TweenEngine::TweenValue(object, args);
    }
    else
    {
        args->SetItem(TweenText::From(), pravix::BoxValue(CellSizeScaled(base, fromScale)));
        args->SetItem(TweenText::To(), pravix::BoxValue(CellSizeScaled(base, toScale)));
        args->SetItem(TweenText::Duration(), pravix::BoxValue(seconds));
        args->SetItem(TweenText::EaseCode(), pravix::BoxValue(int32_t{27}));
        TweenEngine::TweenValue(object, args);
        widget->SetColor(second);
    }
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds * 0.8f);
}

pravix::Routine GridCell::MakeTargetBlink(GridCell* cell)
{
    const Vector3 at = cell->GetTransform()->GetPosition();
    EffectSpawner::Instance()->SpawnFrameSequence(TargetBlinkName(), kBlinkFrames, 2, cell->GetTransform()->GetParent(),
                                                  false, kBlinkFramesPerSecond, KitePivot::kCenter, at.x, at.y, at.z,
                                                  0);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.3f);
}
} // namespace Game
