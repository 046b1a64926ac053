#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Time.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/EffectHelper.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/Route.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
using TessalyEngine::Transform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
enum WalkMode : int32_t
{
    kWalk = 0,
    kDash = 1,
    kWarp = 2,
    kCrawl = 3,
    kAppear = 4,
    kRun = 5,
};

using PointList = pravix::List<pravix::Ref<Transform>>;

int32_t ModeAt(pravix::List<int32_t>* modes, int32_t index)
{
    // A step without a mode does nothing.
    return index >= 0 && index < modes->Count() ? (*modes)[index] : -1;
}

void PlaySound(pravix::String* name, float volume, float delay)
{
    if (GameAudio* audio = GameAudio::Instance())
        audio->Play(name, false, false, false, volume, 1.0f, delay);
}

TessalyEngine::GameObject* SpawnEffect(GridUnit* unit, pravix::String* name, int32_t frames, KitePivot pivot,
                                       Vector3 at, float rise)
{
    return EffectSpawner::Instance()->SpawnFrameSequence(name, frames, unit->view->GetTopDepth() + 1,
                                                         unit->GetTransform()->GetParent(), false, 10, pivot, at.x,
                                                         at.y + rise, 0, 0);
}

pravix::String* DashAnimation(GridUnit* unit)
{
    return unit->GetGroup() == 1 ? RouteText::DashAnimationSideOne() : RouteText::DashAnimationOther();
}

bool IsSpecial(GridUnit* unit)
{
    GameContentLists* lists = GameContentLists::Instance();
    return lists != nullptr && lists->markedUnits.Get() != nullptr && lists->markedUnits->Contains(unit);
}

void HoldCell(GridUnit* unit, Vector2 target)
{
    unit->cellX = target.x;
    unit->cellY = target.y;
    unit->SetCellKind(GridCell::kOccupied);
    unit->SetCellOccupant(unit);
}
// The waypoints an enter walk takes, up to its first warp or appearance; a unit of side one that is not
// special appears at once when the walk stops there early.
PointList* EnterPoints(Route* route, GridUnit* walker)
{
    PointList* points = pravix::NewObject<PointList>();
    bool stoppedEarly = false;
    for (int32_t i = 0; i < route->waypoints->Count(); i++)
    {
        points->Add((*route->waypoints)[i]);
        const int32_t mode = ModeAt(route->modes.Get(), i);
        if (mode == kWarp || mode == kAppear)
        {
            stoppedEarly = i < route->waypoints->Count() - 1;
            break;
        }
    }
    if (stoppedEarly && walker->GetGroup() == 1 && !IsSpecial(walker) && route->modes->Count() > 0)
        (*route->modes)[0] = kAppear;
    return points;
}

// The free cell nearest the destination (or the route's start); a party unit passing through takes it as
// it stands.
Vector2 EnterCell(Route* route, GridUnit* walker, std::optional<Vector2> destination)
{
    Vector2 target = destination ? *destination : route->start;
    if (!(walker->GetGroup() == 0 && route->passThrough))
    {
        if (const std::optional<Vector2> free = GridBoard::Instance()->NearestFreeCell(target))
            target = *free;
    }
    return target;
}

// How the unit shows up, by the first waypoint's mode: it fades in to walk, or stands at the walk's end.
void ShowEnterStart(Route* route, GridUnit* walker, PointList* points)
{
    SpriteView* view = walker->view.Get();
    switch (ModeAt(route->modes.Get(), 0))
    {
    case kWalk:
    case kDash:
    case kCrawl:
    case kRun:
        view->SetWidgetsEnabled(true);
        view->FadeIn(0.3f);
        break;
    case kWarp:
    case kAppear:
        walker->GetTransform()->SetPosition((*points)[points->Count() - 1]->GetPosition());
        break;
    default:
        break;
    }
}

// A dash's or a run's end: the stop animation and a puff of dust.
void ShowDashEnd(Route* route, GridUnit* walker, SpriteView* view)
{
    route->StartCoroutine(view->MakeEffectRoutine(RouteText::DashEndAnimation(), false, 12, true).Get());
    SpawnEffect(walker, RouteText::DustEffect(), 4, KitePivot::kCenter, walker->GetTransform()->GetPosition(), 0.01f);
}

// A warp onto the cell: a flash for the other sides, a gate in the member's colour for the party.
void ShowWarp(GridUnit* walker, Vector3 at)
{
    if (walker->GetGroup() != 0)
    {
        SpawnEffect(walker, RouteText::WarpEffect(), 11, KitePivot::kBottom, at, -0.01f)->AddComponent<EffectHelper>();
        PlaySound(RouteText::WarpSound(), 0.6f, 0.11f);
        return;
    }
    const bool early = PlayerProfile::GetCurrentSlot() < 4;
    TessalyEngine::GameObject* gate =
        SpawnEffect(walker, pravix::String::Concat(RouteText::GateEffectPrefix(), pravix::Str(early ? "1" : "2")), 13,
                    KitePivot::kBottom, Vector3(0, 0, 0), 0);
    if (gate != nullptr)
    {
        gate->GetTransform()->SetPosition(Vector3(at.x, at.y - 0.02f, 0));
        if (KiteWidget* widget = gate->GetComponent<KiteWidget>())
        {
            if (walker->member.Get() != nullptr)
            {
                TessalyEngine::Color colour = walker->member->GetDisplayColor();
                colour.a = 1;
                widget->SetColor(colour);
            }
            widget->SetPivot(KitePivot::kBottom);
        }
        gate->AddComponent<EffectHelper>();
    }
    PlaySound(early ? RouteText::GateSound1() : RouteText::GateSound2(), 0.4f, 0);
}

// An appearance puts the unit on its cell and shows it; true when a special unit has its own animation.
bool BeginAppear(GridUnit* walker, SpriteView* view)
{
    walker->moveStart = walker->GetTransform()->GetPosition();
    walker->GetTransform()->SetLocalPosition(walker->GetCellLocalPosition());
    view->SetWidgetsEnabled(true);
    pravix::String* prefab = pravix::String::IsNullOrEmpty(view->namePrefix.Get()) ? walker->GetGameObject()->GetName()
                                                                                   : view->namePrefix.Get();
    KiteAtlas* atlas = view->defaultAtlas.Get();
    pravix::String* sprite = pravix::String::Concat(RouteText::SpecialSpritePrefix(),
                                                    pravix::String::Concat(prefab, RouteText::SpecialSpriteSuffix()));
    return IsSpecial(walker) && atlas != nullptr && atlas->FindSprite(sprite) != nullptr;
}

void ShowAppear(Route* route, GridUnit* walker, SpriteView* view)
{
    route->StartCoroutine(view->MakeEffectRoutine(RouteText::AppearAnimation(), false, 10, true).Get());
    view->FadeIn(0.5f);
    SpawnEffect(walker, RouteText::AppearEffect(), 6, KitePivot::kCenter, walker->GetTransform()->GetPosition(), 0.03f);
}
} // namespace

pravix::Routine Route::MakeEnterRoutine(GridUnit* unit, std::optional<Vector2> destination, bool focusCamera)
{
    pravix::Ref<GridUnit> walker = unit;
    SpriteView* view = walker->view.Get();
    pravix::Ref<PointList> points = EnterPoints(this, walker);
    const Vector2 target = EnterCell(this, walker, destination);
    GridCell* cell = GridBoard::Instance()->cells->Get(target);
    if (cell == nullptr)
    {
        TessalyEngine::Debug::WriteError(
            pravix::String::Concat(GetGameObject()->GetName(), pravix::Literal<": the route ends on no board cell">()));
        co_return;
    }
    points->Add(cell->GetTransform());

    ShowEnterStart(this, walker, points);

    if (focusCamera)
    {
        const int32_t index = GameStateHub::Instance()->IndexOfUnit(walker);
        CameraController* camera = CameraController::Instance();
        co_yield StartCoroutine(camera->MakeFocusUnitRoutine(index, 0).Get());
        camera->SetModeAndIndex(1, index);
    }
    if (!passThrough)
        HoldCell(walker, target);

    for (int32_t index = 1; index < points->Count(); index++)
    {
        const Vector3 to = (*points)[index]->GetPosition();
        switch (ModeAt(modes.Get(), index - 1))
        {
        case kWalk:
            StartCoroutine(view->MakeEffectRoutine(TweenText::Move(), true, 12, true).Get());
            co_yield StartCoroutine(walker->MakeWalkRoutine(0, to.x, to.y, to.z, 1.0f).Get());
            break;
        case kDash:
            PlaySound(RouteText::DashSound(), 0.35f, 0.2f);
            StartCoroutine(view->MakeEffectRoutine(DashAnimation(walker), false, 12, true).Get());
            co_yield StartCoroutine(walker->MakeDashRoutine(0, to.x, to.y, to.z, 1.0f).Get());
            ShowDashEnd(this, walker, view);
            co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);
            break;
        case kWarp:
            ShowWarp(walker, cell->GetTransform()->GetPosition());
            co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.3f);
            view->SetWidgetsEnabled(true);
            view->FadeIn(0.3f);
            break;
        case kCrawl:
            StartCoroutine(view->MakeEffectRoutine(RouteText::CrawlAnimation(), true, 6, true).Get());
            co_yield StartCoroutine(walker->MakeWalkRoutine(0, to.x, to.y, to.z, 1.0f).Get());
            break;
        case kAppear:
            if (BeginAppear(walker, view))
                co_yield StartCoroutine(view->MakeEffectRoutine(RouteText::SpecialAnimation(), false, 12, true).Get());
            else
                ShowAppear(this, walker, view);
            co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);
            break;
        case kRun:
            StartCoroutine(view->MakeEffectRoutine(DashAnimation(walker), false, 12, true).Get());
            co_yield StartCoroutine(walker->MakeWalkRoutine(0, to.x, to.y, to.z, 1.5f).Get());
            ShowDashEnd(this, walker, view);
            co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);
            break;
        default:
            break;
        }
    }
    if (passThrough)
        co_return;
    HoldCell(walker, target);
    walker->GetTransform()->SetLocalPosition(walker->GetCellLocalPosition());
    walker->moveStart = walker->GetTransform()->GetPosition();
}

pravix::Routine Route::MakeExitRoutine(GridUnit* unit)
{
    pravix::Ref<GridUnit> walker = unit;
    SpriteView* view = walker->view.Get();
    pravix::Ref<PointList> points = pravix::NewObject<PointList>();
    for (int32_t i = 0; i < waypoints->Count(); i++)
        points->Add((*waypoints)[i]);
    GridBoard* board = GridBoard::Instance();
    const Vector2 from = board->NearestFreeCell(start).value_or(start);
    GridCell* first = board->cells->Get(from);
    if (first == nullptr)
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(
            GetGameObject()->GetName(), pravix::Literal<": the route starts on no board cell">()));
        co_return;
    }
    points->Add(first->GetTransform());
    modes->Add(kWalk);

    for (int32_t index = points->Count() - 1; index >= 0; index--)
    {
        const Vector3 point = (*points)[index]->GetPosition();
        const int32_t mode = ModeAt(modes.Get(), index);
        if (mode == kWalk)
        {
            StartCoroutine(view->MakeEffectRoutine(TweenText::Move(), true, 10, true).Get());
            co_yield StartCoroutine(walker->MakeWalkRoutine(0, point.x, point.y, point.z, 1.0f).Get());
            if (index == 0)
            {
                view->FadeOut(0.2f);
                co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.2f);
            }
            continue;
        }
        if (mode == kDash)
        {
            PlaySound(RouteText::DashSound(), 0.35f, 0.2f);
            StartCoroutine(view->MakeEffectRoutine(DashAnimation(walker), false, 12, true).Get());
            co_yield StartCoroutine(walker->MakeDashRoutine(0, point.x, point.y, point.z, 1.0f).Get());
            if (walker->GetGroup() == 1)
                StartCoroutine(view->MakeEffectRoutine(RouteText::DashEndAnimation(), false, 12, true).Get());
            SpawnEffect(walker, RouteText::DustEffect(), 4, KitePivot::kCenter, walker->GetTransform()->GetPosition(),
                        0.01f);
            co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);
            continue;
        }
        // Any other step slides the unit in its parent's space.
        StartCoroutine(view->MakeEffectRoutine(TweenText::Move(), true, 10, true).Get());
        Transform* body = walker->GetTransform();
        walker->moveProgress = 0;
        const Vector3 slideFrom = body->GetLocalPosition();
        Transform* parent = body->GetParent();
        const Vector3 slideTo = parent != nullptr ? parent->InverseTransformPoint(point) : point;
        view->SetMirrored(!(slideFrom.x < slideTo.x || (slideFrom.x == slideTo.x && slideFrom.y < slideTo.y)));
        walker->moveRate = static_cast<float>(view->GetFramesPerSecond()) * 7.0f;
        if (index == 0)
            view->FadeOut(0.5f);
        // A view at 0 frames a second would never arrive: it lands at once.
        if (walker->moveRate <= 0)
            walker->moveProgress = 1;
        while (walker->moveProgress < 1)
        {
            walker->moveProgress += walker->moveRate * TessalyEngine::Time::GetDeltaTime();
            body->SetLocalPosition(Vector3::Interpolate(slideFrom, slideTo, walker->moveProgress));
            if (walker->moveProgress < 1)
                co_yield nullptr;
        }
        body->SetLocalPosition(slideTo);
    }
    co_yield nullptr;
}
} // namespace Game
