#include "managed/game/state/CameraController.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ItemKind.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/services/SpeakerKind.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/BoardMap.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/StickCameraPan.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

GAME_CLASS(CameraController, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
template <class From, class To> int32_t ConvertByName(int32_t value)
{
    pravix::String* name = pravix::Enum::GetName(static_cast<From>(value));
    To converted{};
    if (name == nullptr || !pravix::Enum::TryParse(name, converted))
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>());
    return static_cast<int32_t>(converted);
}
} // namespace

using TessalyEngine::Mathf;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

int32_t CameraController::MemberIdFromCharacter(int32_t character)
{
    return ConvertByName<SpeakerKind, UnitId>(character);
}

int32_t CameraController::CharacterFromMemberId(int32_t memberId)
{
    return ConvertByName<UnitId, SpeakerKind>(memberId);
}

CameraController* CameraController::Instance()
{
    return Object::IsAlive(instance) ? instance.Get() : nullptr;
}

void CameraController::Awake()
{
    instance = this;
}

void CameraController::Start()
{
    viewCamera = GetComponent<TessalyEngine::Camera>();
}

Vector3 CameraController::ClampedTarget(Vector3 target)
{
    const ViewBounds& bounds = StickCameraPan::viewBounds;
    target.x = Mathf::ClampRange(target.x, bounds.lowestX, bounds.highestX);
    target.y = Mathf::ClampRange(target.y, bounds.lowestY, bounds.highestY);
    return target;
}

void CameraController::Update()
{
    pravix::List<pravix::Ref<GridUnit>>* units = GameStateHub::Instance()->units;
    if (mode == 0 || followIndex == -1 || followIndex >= units->Count())
        return;
    const Vector3 own = GetTransform()->GetPosition();
    const Vector3 followed = (*units)[followIndex]->GetTransform()->GetPosition();
    const Vector3 root = viewRoot->GetTransform()->GetPosition();
    const Vector3 target =
        ClampedTarget(Vector3(root.x + own.x - followed.x, root.y + own.y - followed.y, root.z + own.z - followed.z));
    TweenEngine::FollowPosition(viewRoot, target, kFollowSeconds);
}

void CameraController::SetMode(int32_t newMode)
{
    mode = newMode;
    followIndex = GameStateHub::Instance()->activeIndex;
}

void CameraController::SetModeAndIndex(int32_t newMode, int32_t index)
{
    mode = newMode;
    followIndex = index;
}

void CameraController::SetCloseZoom()
{
    viewCamera->SetOrthographicSize(0.2f);
}

void CameraController::SetWideZoom()
{
    viewCamera->SetOrthographicSize(0.3f);
}

void CameraController::ApplyZoom(float size)
{
    viewCamera->SetOrthographicSize(size);
}

void CameraController::StartBoardIntro()
{
    GridBoard* board = GridBoard::Instance();
    if (board == nullptr || !Object::IsAlive(board->currentLayout))
        return;
    if (BoardMap* map = board->currentLayout->GetComponent<BoardMap>())
        map->StartCoroutine(map->MakeIntroRoutine().Get());
}

void CameraController::StartShaking()
{
    auto* args = pravix::NewObject<pravix::Hashtable>();
    args->SetItem(TweenText::Amount(), pravix::BoxValue(Vector3(0.002f, 0.002f, 0)));
    args->SetItem(TweenText::LoopKind(), pravix::BoxValue(int32_t{1}));
    args->SetItem(TweenText::Duration(), pravix::BoxValue(0.1f));
    TweenEngine::StartShakePosition(viewRoot, args);
}

void CameraController::StopShaking()
{
    TweenEngine::StopTweens(viewRoot, ShakeKind());
}

pravix::Routine CameraController::MakePanRoutine(int32_t, float x, float y, float z)
{
    const Vector3 root = viewRoot->GetTransform()->GetPosition();
    const Vector3 target = ClampedTarget(Vector3(root.x - x, root.y - y, root.z - z));
    TweenEngine::StopTweens(viewRoot, MoveKind());
    TweenEngine::StartMove(viewRoot, target, kPanSeconds);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kPanSeconds);
}

pravix::Routine CameraController::MakeFocusActiveUnitRoutine(int32_t)
{
    return MakeFocusUnitRoutine(GameStateHub::Instance()->activeIndex, 0);
}

pravix::Routine CameraController::MakeFocusUnitRoutine(int32_t index, int32_t)
{
    pravix::List<pravix::Ref<GridUnit>>* units = GameStateHub::Instance()->units;
    if (index == -1 || index >= units->Count())
        co_return;
    const Vector3 at = (*units)[index]->GetTransform()->GetPosition();
    co_yield StartCoroutine(MakePanRoutine(0, at.x, at.y, at.z).Get());
}

pravix::Routine CameraController::MakePanToCellRoutine(int32_t, float x, float y)
{
    const Vector3 at = GridBoard::Instance()->cells->Get(TessalyEngine::Vector2(x, y))->GetTransform()->GetPosition();
    co_yield StartCoroutine(MakePanRoutine(0, at.x, at.y, at.z).Get());
}

pravix::Routine CameraController::MakePanToPointRoutine(int32_t, float x, float y, float z)
{
    co_yield StartCoroutine(MakePanRoutine(0, x, y, z).Get());
}

pravix::Routine CameraController::MakeShakeBurstRoutine(float amount)
{
    const float swing = amount * (GameStateHub::Instance()->firstStage ? 0.004f : 0.002f);
    TweenEngine::StartShakePosition(viewRoot, Vector3(swing, swing, 0), 0.1f);
    co_return;
}

pravix::Routine CameraController::MakeZoomRoutine(float size)
{
    if (ScreenInfo::GetFormClass() == 0)
        co_return;
    auto* args = pravix::NewObject<pravix::Hashtable>();
    args->SetItem(TweenText::From(), pravix::BoxValue(viewCamera->GetOrthographicSize()));
    args->SetItem(TweenText::To(), pravix::BoxValue(size));
    args->SetItem(TweenText::Duration(), pravix::BoxValue(0.07f));
    args->SetItem(TweenText::OnUpdate(), pravix::Str("ApplyZoom"));
    TweenEngine::TweenValue(GetGameObject(), args);
}
} // namespace Game
