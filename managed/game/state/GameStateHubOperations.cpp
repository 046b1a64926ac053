#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/BoardObject.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
using TessalyEngine::Object;
using UnitList = pravix::List<pravix::Ref<GridUnit>>;

namespace
{
void StartZoom(GameStateHub* hub, float size)
{
    if (ScreenInfo::GetFormClass() != 0)
        return;
    TessalyEngine::Camera* camera = CameraController::Instance()->viewCamera;
    auto* args = pravix::NewObject<pravix::Hashtable>();
    args->SetItem(TweenText::From(), pravix::BoxValue(camera->GetOrthographicSize()));
    args->SetItem(TweenText::To(), pravix::BoxValue(size));
    args->SetItem(TweenText::Duration(), pravix::BoxValue(0.5f));
    args->SetItem(TweenText::EaseCode(), pravix::BoxValue(int32_t{16}));
    args->SetItem(TweenText::OnUpdate(), GameStateHub::ZoomMethod());
    args->SetItem(pravix::String::Concat(TweenText::OnUpdate(), TweenText::Target()), hub->GetGameObject());
    TweenEngine::TweenValue(camera->GetGameObject(), args);
}
} // namespace

pravix::List<pravix::Ref<TeamMember>>* GameStateHub::GetRoster()
{
    return PlayerProfile::Instance()->roster;
}

UnitList* GameStateHub::ListPartyUnits()
{
    auto* party = pravix::NewObject<UnitList>();
    for (int32_t i = 0; i < partySize && i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (unit->memberId != GridUnit::kMemberlessId || unit->GetGameObject()->GetName()->Contains(GuestText()))
            party->Add(unit);
    }
    return party;
}

void GameStateHub::ZoomCameraOut()
{
    StartZoom(this, kZoomOutSize);
}

void GameStateHub::ZoomCameraIn()
{
    StartZoom(this, kZoomInSize);
}

void GameStateHub::ApplyZoom(float size)
{
    TessalyEngine::GameObject::Find(ZoomCameraName())->GetComponent<TessalyEngine::Camera>()->SetOrthographicSize(size);
}

void GameStateHub::SetUnitHighlight(int32_t index, bool on)
{
    // -1 is IndexOfMemberId's answer for a member without a unit.
    if (index < 0 || index > 6)
        return;
    if (!(*units)[0]->view->altLook)
        return;
    GridUnit* unit = (*units)[index];
    if (unit->GetInfo()->health < 1)
        return;
    SpriteView* view = unit->view;
    view->StartCoroutine(view->MakeEffectRoutine(on ? HighlightOnName() : HighlightOffName(), false, 10, on).Get());
}

void GameStateHub::ShowFeedRoutine()
{
    MessageFeed* feed = MessageFeed::Instance();
    feed->StartCoroutine(feed->MakeRoutine(100).Get());
}

pravix::Routine GameStateHub::MakeBoardAnimationRoutine(pravix::String* name)
{
    pravix::List<pravix::Ref<BoardObject>>* objects = GridBoard::Instance()->currentLayout->boardObjects;
    BoardObject* found = nullptr;
    for (int32_t i = 0; i < objects->Count() && found == nullptr; i++)
    {
        BoardObject* candidate = (*objects)[i];
        if (Object::IsAlive(candidate) && *candidate->GetGameObject()->GetName() == *name)
            found = candidate;
    }
    if (found == nullptr)
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(name, MissingAnimationText()));
        co_return;
    }
    if (!Object::IsAlive(found->animatedPart))
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(MissingAnimatedPartText(), name));
        co_return;
    }
    pravix::Ref<KiteSpriteAnimation> animation = found->animatedPart->GetComponent<KiteSpriteAnimation>();
    if (animation.Get() == nullptr)
        co_return;
    animation->SetEnabled(true);
    animation->Restart(false);
    for (int32_t frames = 0; Object::IsAlive(animation) && animation->Running(); frames++)
    {
        if (frames >= kAnimationWaitFrames)
        {
            TessalyEngine::Debug::WriteWarning(pravix::String::Concat(LoopingAnimationText(), name), found);
            co_return;
        }
        co_yield nullptr;
    }
}

pravix::Routine GameStateHub::MakeArrivalRoutine(GridUnit* unit, float x, float y)
{
    GridBoard* board = GridBoard::Instance();
    const TessalyEngine::Vector2 cell(x, y);
    if (!board->cells->Get(cell)->boardObject)
        co_return;
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kArrivalPause);
    pravix::List<pravix::Ref<BoardObject>>* objects = board->currentLayout->boardObjects;
    for (int32_t i = 0; i < objects->Count(); i++)
    {
        pravix::Ref<BoardObject> object = (*objects)[i];
        if (TessalyEngine::Object::IsAlive(object) && TessalyEngine::Vector2::Equal(object->gridPosition, cell))
        {
            co_yield StartCoroutine(object->MakeEnterRoutine(unit).Get());
            co_return;
        }
    }
}
} // namespace Game
