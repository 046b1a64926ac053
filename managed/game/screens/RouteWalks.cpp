#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Time.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/battle/EffectSpawner.h"
#include "managed/game/content/PlayerProfile.h"
#include "managed/game/effects/EffectHelper.h"
#include "managed/game/screens/Route.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameContentLists.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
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
} // namespace

pravix::Routine Route::MakeEnterRoutine(GridUnit* unit, std::optional<Vector2> destination, bool focusCamera)
{
    pravix::Ref<GridUnit> walker = unit;
    SpriteView* view = walker->view.Get();
    pravix::Ref<PointList> points = pravix::NewObject<PointList>();
    bool stoppedEarly = false;
    for (int32_t i = 0; i < waypoints->Count(); i++)
    {
        points->Add((*waypoints)[i]);
        const int32_t mode = ModeAt(modes.Get(), i);
        if (mode == kWarp || mode == kAppear)
        {
            stoppedEarly = i < waypoints->Count() - 1;
            break;
        }
    }
    if (stoppedEarly && walker->GetGroup() == 1 && !IsSpecial(walker) && modes->Count() > 0)
        (*modes)[0] = kAppear;

    GridBoard* board = GridBoard::Instance();
    Vector2 target = destination ? *destination : start;
    if (!(walker->GetGroup() == 0 && passThrough))
    {
        if (const std::optional<Vector2> free = board->NearestFreeCell(target))
            target = *free;
    }
    GridCell* cell = board->cells->Get(target);
    if (cell == nullptr)
    {
        TessalyEngine::Debug::WriteError(
            pravix::String::Concat(GetGameObject()->GetName(), pravix::Literal<": the route ends on no board cell">()));
        co_return;
    }
    points->Add(cell->GetTransform());

    switch (ModeAt(modes.Get(), 0))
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
            StartCoroutine(view->MakeEffectRoutine(RouteText::DashEndAnimation(), false, 12, true).Get());
            SpawnEffect(walker, RouteText::DustEffect(), 4, KitePivot::kCenter, walker->GetTransform()->GetPosition(),
                        0.01f);
            co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);
            break;
        case kWarp:
        {
            const Vector3 at = cell->GetTransform()->GetPosition();
            if (walker->GetGroup() != 0)
            {
                SpawnEffect(walker, RouteText::WarpEffect(), 11, KitePivot::kBottom, at, -0.01f)
                    ->AddComponent<EffectHelper>();
                PlaySound(RouteText::WarpSound(), 0.6f, 0.11f);
            }
            else
            {
                const bool early = PlayerProfile::GetCurrentSlot() < 4;
                TessalyEngine::GameObject* gate = SpawnEffect(
                    walker, pravix::String::Concat(RouteText::GateEffectPrefix(), pravix::Str(early ? "1" : "2")), 13,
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
            co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.3f);
            view->SetWidgetsEnabled(true);
            view->FadeIn(0.3f);
            break;
        }
        case kCrawl:
            StartCoroutine(view->MakeEffectRoutine(RouteText::CrawlAnimation(), true, 6, true).Get());
            co_yield StartCoroutine(walker->MakeWalkRoutine(0, to.x, to.y, to.z, 1.0f).Get());
            break;
        case kAppear:
        {
            walker->moveStart = walker->GetTransform()->GetPosition();
            walker->GetTransform()->SetLocalPosition(walker->GetCellLocalPosition());
            view->SetWidgetsEnabled(true);
            pravix::String* prefab = pravix::String::IsNullOrEmpty(view->namePrefix.Get())
                                         ? walker->GetGameObject()->GetName()
                                         : view->namePrefix.Get();
            KiteAtlas* atlas = view->defaultAtlas.Get();
            pravix::String* sprite = pravix::String::Concat(
                RouteText::SpecialSpritePrefix(), pravix::String::Concat(prefab, RouteText::SpecialSpriteSuffix()));
            if (IsSpecial(walker) && atlas != nullptr && atlas->FindSprite(sprite) != nullptr)
                co_yield StartCoroutine(view->MakeEffectRoutine(RouteText::SpecialAnimation(), false, 12, true).Get());
            else
            {
                StartCoroutine(view->MakeEffectRoutine(RouteText::AppearAnimation(), false, 10, true).Get());
                view->FadeIn(0.5f);
                SpawnEffect(walker, RouteText::AppearEffect(), 6, KitePivot::kCenter,
                            walker->GetTransform()->GetPosition(), 0.03f);
            }
            co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);
            break;
        }
        case kRun:
            StartCoroutine(view->MakeEffectRoutine(DashAnimation(walker), false, 12, true).Get());
            co_yield StartCoroutine(walker->MakeWalkRoutine(0, to.x, to.y, to.z, 1.5f).Get());
            StartCoroutine(view->MakeEffectRoutine(RouteText::DashEndAnimation(), false, 12, true).Get());
            SpawnEffect(walker, RouteText::DustEffect(), 4, KitePivot::kCenter, walker->GetTransform()->GetPosition(),
                        0.01f);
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
