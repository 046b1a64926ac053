#include "managed/game/services/PointerPicker.h"

#include <cmath>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Gizmos.h"
#include "managed/engine/Input.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Physics.h"
#include "managed/engine/RaycastHit.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/services/SwipeTarget.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

GAME_CLASS(PointerPicker, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Camera;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

namespace
{
constexpr float kSwipeRayLength = 256.0f;

Vector3 ScreenPoint(float x, float y)
{
    return Vector3(x, y, 0.0f);
}
} // namespace

PointerPicker::FocusEntries* PointerPicker::EnsureFocusList()
{
    if (!FocusList)
        FocusList = pravix::New<FocusEntries>();
    return FocusList.Get();
}

void PointerPicker::PushFocus(TessalyEngine::Object* screen)
{
    FocusEntries* list = EnsureFocusList();
    if (!list->Contains(screen))
        list->Insert(0, screen);
}

TessalyEngine::Object* PointerPicker::GetFocus()
{
    if (!FocusList || FocusList->Count() == 0)
        return nullptr;
    return (*FocusList)[0].Get();
}

void PointerPicker::RemoveFocus(TessalyEngine::Object* screen)
{
    if (!FocusList)
        return;
    const int32_t index = FocusList->IndexOf(screen);
    if (index >= 0)
        FocusList->RemoveAt(index);
}

bool PointerPicker::ConfirmedWhileFocused(TessalyEngine::Object* screen)
{
    if (GetFocus() != screen)
        return false;
    FocusClaimed = true;
    HelmDevice* device = HelmInputManager::CurrentDevice();
    HelmDeviceControl* confirm = device == nullptr ? nullptr : device->FaceButton1();
    return confirm != nullptr && confirm->WasPressedThisTick();
}

void PointerPicker::DropDestroyedFocusEntries()
{
    if (FocusList)
        FocusList->RemoveAll([](const pravix::Ref<TessalyEngine::Object>& entry)
                             { return !TessalyEngine::Object::IsAlive(entry.Get()); });
    if (!FocusList || FocusList->Count() == 0)
    {
        FocusClaimed = false;
        MenuSelectionActive = false;
    }
}

int32_t PointerPicker::CompareCameraDepths(float a, float b)
{
    // Rounded in thousandths, halves to even, as the sort always compared them.
    return static_cast<int32_t>(std::nearbyint(1000.0f * b - 1000.0f * a));
}

void PointerPicker::Start()
{
    EnsureFocusList();
    LastPointerPosition = Camera::GetMain()->ScreenToWorldPoint(
        ScreenPoint(static_cast<float>(TessalyEngine::Screen::GetWidth()) * 0.5f,
                    static_cast<float>(TessalyEngine::Screen::GetHeight()) * 0.5f));
    TessalyEngine::Cursor::SetVisible(false);
    PointerSprite = GetComponentInChildren<KiteSprite>();
    InputMode = PointerInputMode::Controller;
}

void PointerPicker::KeepOnScreen()
{
    Camera* camera = GetTransform()->GetParent()->GetParent()->GetComponent<Camera>();
    const float width = static_cast<float>(TessalyEngine::Screen::GetWidth());
    const float height = static_cast<float>(TessalyEngine::Screen::GetHeight());
    const Vector3 low = camera->ScreenToWorldPoint(ScreenPoint(0.0f, kEdgeMargin));
    const Vector3 high = camera->ScreenToWorldPoint(ScreenPoint(width - kEdgeMargin, height));
    Vector3 position = GetTransform()->GetPosition();
    position.x = TessalyEngine::Mathf::ClampRange(position.x, low.x, high.x);
    position.y = TessalyEngine::Mathf::ClampRange(position.y, low.y, high.y);
    GetTransform()->SetPosition(position);
}

bool PointerPicker::BelongsToScreen(MessageButton* target, TessalyEngine::Transform* screen)
{
    if (screen == nullptr)
        return false;
    if (target->GetTransform()->IsChildOf(screen))
        return true;
    // A screen's controls need not stand in its tree: the save screen's Back and Play sit beside the title
    // menu they answer.
    return Object::IsAlive(target->target) && target->target->GetTransform()->IsChildOf(screen);
}

TessalyEngine::Transform* PointerPicker::FocusedScreenTransform()
{
    Object* focus = GetFocus();
    if (!Object::IsAlive(focus))
        return nullptr;
    if (auto* component = pravix::As<TessalyEngine::Component>(focus))
        return component->GetTransform();
    if (auto* object = pravix::As<TessalyEngine::GameObject>(focus))
        return object->GetTransform();
    return nullptr;
}

bool PointerPicker::PickThroughCameras(Vector3 screenPoint, bool pressed, bool released, bool suppressed)
{
    TessalyEngine::Transform* screen = suppressed ? FocusedScreenTransform() : nullptr;
    // The buffers are kept from pick to pick: a pick runs every frame.
    const int32_t count = Camera::GetAllCamerasCount();
    if (!m_AllCameras || m_AllCameras->Length() < count)
        m_AllCameras = pravix::Array<pravix::Ref<Camera>>::New(count);
    Camera::GetAllCameras(m_AllCameras);
    if (!m_SortedCameras)
        m_SortedCameras = pravix::New<pravix::List<pravix::Ref<Camera>>>();
    pravix::List<pravix::Ref<Camera>>* cameras = m_SortedCameras;
    cameras->Clear();
    // Insertion keeps cameras that compare equal in the engine's order.
    for (int32_t i = 0; i < count; i++)
    {
        Camera* camera = (*m_AllCameras)[i].Get();
        int32_t at = cameras->Count();
        while (at > 0 && CompareCameraDepths((*cameras)[at - 1]->GetDepth(), camera->GetDepth()) > 0)
            at--;
        cameras->Insert(at, camera);
    }
    for (int32_t i = 0; i < cameras->Count(); i++)
    {
        TessalyEngine::RaycastHit hit;
        const TessalyEngine::Ray ray = (*cameras)[i]->ScreenPointToRay(screenPoint);
        if (!TessalyEngine::Physics::Raycast(ray, hit, TessalyEngine::Physics::kUnbounded, PickLayerMask))
            continue;
        MessageButton* target = hit.GetCollider()->GetComponent<MessageButton>();
        if (target != nullptr && !target->GetEnabled())
            target = nullptr;
        if (target != nullptr && suppressed && !BelongsToScreen(target, screen))
            target = nullptr;
        if (target != nullptr)
            target->SendMessage(PickOverMessage(), TessalyEngine::kDontRequireReceiver);
        if (pressed && target != nullptr)
        {
            target->SetHeld(true);
            PressedTarget = target;
        }
        else if (HoldTime < kClickHoldLimit && released && target != nullptr && target == PressedTarget.Get())
        {
            target->OnClick();
            target->SetHeld(true);
        }
        if (released)
        {
            HoldTime = 0;
            PressedTarget = nullptr;
        }
        PointerOverTarget = target != nullptr;
        LastHoverTarget = target;
        return true;
    }
    return false;
}

pravix::Object* PointerPicker::LeaveArgument()
{
    static pravix::Ref<pravix::Object> boxed = pravix::BoxValue(false);
    return boxed.Get();
}

void PointerPicker::Update()
{
    DropDestroyedFocusEntries();
    // Read before they are cleared: the screen that holds the focus sets them every frame, in its update
    // before or after this one, so the world stays unpicked while it is open and at most a frame after.
    const bool suppressed = FocusClaimed || MenuSelectionActive;
    HelmInputManager::CurrentDevice();
    InputMode = DetectInputMode();
    FocusClaimed = false;
    MenuSelectionActive = false;

    const int32_t touchCount = TessalyEngine::Input::GetTouchCount();
    TessalyEngine::Touch touch;
    if (touchCount > 0)
    {
        touch = TessalyEngine::Input::GetTouch(0);
        const TessalyEngine::Vector2 at = touch.GetPosition();
        GetTransform()->SetPosition(Camera::GetMain()->ScreenToWorldPoint(ScreenPoint(at.x, at.y)));
        LastPointerPosition = GetTransform()->GetPosition();
    }
    PointerSprite->SetEnabled(false);
    KeepOnScreen();

    // Only the touch row of the press table is reachable: DetectInputMode always answers Touch.
    bool pressed = false;
    bool held = false;
    bool released = false;
    bool cancelled = false;
    if (InputMode == PointerInputMode::Touch && touchCount > 0)
    {
        HandleTouchGesture(touch);
        const TessalyEngine::TouchPhase phase = touch.GetPhase();
        pressed = phase == TessalyEngine::kTouchPhaseBegan;
        held = phase == TessalyEngine::kTouchPhaseBegan || phase == TessalyEngine::kTouchPhaseMoved ||
               phase == TessalyEngine::kTouchPhaseStationary;
        released = phase == TessalyEngine::kTouchPhaseEnded;
        cancelled = phase == TessalyEngine::kTouchPhaseCancelled;
    }
    // A cancelled touch clicks nothing, but its press is over: left open, its hold time would run on and
    // the next tap on the same target would count as a long press.
    if (cancelled)
    {
        HoldTime = 0;
        PressedTarget = nullptr;
        if (Object::IsAlive(LastHoverTarget))
            LastHoverTarget->SetHeld(false);
    }

    // A touch is picked where its finger is: the engine's mouse stands at the mean of all fingers, between
    // two buttons while a second finger is down.
    const bool touching = InputMode == PointerInputMode::Touch && touchCount > 0;
    const Vector3 aim =
        touching ? ScreenPoint(touch.GetPosition().x, touch.GetPosition().y) : TessalyEngine::Input::GetMousePosition();
    if (!PickThroughCameras(aim, pressed, released, suppressed))
    {
        if (Object::IsAlive(LastHoverTarget))
        {
            LastHoverTarget->SendMessage(PickLeaveMessageA(), LeaveArgument(), TessalyEngine::kDontRequireReceiver);
            LastHoverTarget->SendMessage(PickLeaveMessageB(), LeaveArgument(), TessalyEngine::kDontRequireReceiver);
        }
        PointerOverTarget = false;
        // A release over nothing ends the press too, so that the next press is timed afresh.
        if (released)
        {
            HoldTime = 0;
            PressedTarget = nullptr;
        }
    }
    if (released && Object::IsAlive(LastHoverTarget))
        LastHoverTarget->SetHeld(false);
    if (InputMode == PointerInputMode::Touch && (released || cancelled))
    {
        Vector3 parked = Camera::GetMain()->ScreenToWorldPoint(ScreenPoint(-1000.0f, -1000.0f));
        parked.z -= 2.0f;
        GetTransform()->SetPosition(parked);
        LastPointerPosition = parked;
    }

    pravix::String* sprite = IdleSpriteName.Get();
    if (PointerOverTarget)
        sprite = held ? PressedSpriteName.Get() : HoverSpriteName.Get();
    PointerSprite->SetSpriteName(sprite);
    PointerSprite->MakePixelPerfect();
    PointerWorldPosition = GetTransform()->GetPosition();
    if (Object::IsAlive(PressedTarget))
        HoldTime += TessalyEngine::Time::GetDeltaTime();
}

void PointerPicker::HandleTouchGesture(const TessalyEngine::Touch& touch)
{
    switch (touch.GetPhase())
    {
    case TessalyEngine::kTouchPhaseBegan:
    {
        TouchStartPosition = touch.GetPosition();
        TouchStartTime = TessalyEngine::Time::GetTime();
        TessalyEngine::RaycastHit hit;
        const TessalyEngine::Ray ray =
            Camera::GetMain()->ScreenPointToRay(ScreenPoint(TouchStartPosition.x, TouchStartPosition.y));
        if (!TessalyEngine::Physics::Raycast(ray, hit, kSwipeRayLength, TessalyEngine::Physics::kDefaultRaycastLayers))
            return;
        SwipeTarget* target = hit.GetCollider()->GetComponent<SwipeTarget>();
        if (target == nullptr)
            return;
        ActiveSwipeTarget = target;
        if (Object::IsAlive(target->DragHandle))
            DragStartPosition = target->DragHandle->GetPosition();
        return;
    }
    case TessalyEngine::kTouchPhaseMoved:
    {
        if (!Object::IsAlive(ActiveSwipeTarget) || !ActiveSwipeTarget->DragEnabled ||
            !Object::IsAlive(ActiveSwipeTarget->DragHandle))
            return;
        TessalyEngine::Transform* handle = ActiveSwipeTarget->DragHandle.Get();
        Vector3 position = handle->GetPosition();
        position.x = TessalyEngine::Mathf::ClampRange(position.x + kDragPerPixel * touch.GetDeltaPosition().x,
                                                      -kDragLimit, kDragLimit);
        handle->SetPosition(position);
        return;
    }
    case TessalyEngine::kTouchPhaseEnded:
    {
        if (!Object::IsAlive(ActiveSwipeTarget))
            return;
        if (Object::IsAlive(ActiveSwipeTarget->DragHandle))
            ActiveSwipeTarget->DragHandle->SetPosition(DragStartPosition);
        const TessalyEngine::Vector2 at = touch.GetPosition();
        const float dx = at.x - TouchStartPosition.x;
        const float dy = at.y - TouchStartPosition.y;
        if (TessalyEngine::Time::GetTime() - TouchStartTime < kSwipeSeconds &&
            std::sqrt(dx * dx + dy * dy) > kSwipePixels)
        {
            pravix::String* message = nullptr;
            if (std::fabs(dx) > std::fabs(dy))
                message = dx > 0 ? SwipeRightMessage() : SwipeLeftMessage();
            else if (dy != 0)
                message = dy > 0 ? SwipeUpMessage() : SwipeDownMessage();
            if (message != nullptr)
                ActiveSwipeTarget->SendMessage(message, TessalyEngine::kDontRequireReceiver);
        }
        ActiveSwipeTarget = nullptr;
        return;
    }
    default:
        return;
    }
}

void PointerPicker::OnDisable()
{
    PointerOverTarget = false;
}

void PointerPicker::OnDrawGizmos()
{
    TessalyEngine::Gizmos::DrawWireSphere(LastPointerPosition, 0.1f);
}
} // namespace Game
