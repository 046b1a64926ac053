#include "managed/game/uitoolkit/events/UICamera.h"

#include "Platform/Pravix/Box.h"
#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Input.h"
#include "managed/engine/Screen.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICameraMessages.h"
#include "managed/game/uitoolkit/tools/KiteDebugLog.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"
#include "managed/game/uitoolkit/widgets/UIPopupList.h"

GAME_CLASS(UICamera, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/UI/Kite Event System (UICamera)");
    c.StaticConstructor(&Game::UICamera::EnsureClassState);
}

GAME_CLASS(UICamera::TouchInfo, pravix::Object)
{
    c.DeclaringClass<Game::UICamera>();
}

PRAVIX_DEFINE_ENUM(Game::UICamera::RaycastKind, "Game.dll", "Game", "RaycastKind")
{
    c.Literal("worldColliders3d", Game::UICamera::kWorldColliders3d);
    c.Literal("uiColliders3d", Game::UICamera::kUiColliders3d);
    c.Literal("worldColliders2d", Game::UICamera::kWorldColliders2d);
    c.Literal("uiColliders2d", Game::UICamera::kUiColliders2d);
}

PRAVIX_DEFINE_VALUE_TYPE(Game::UICamera::DepthEntry, "Game.dll", "Game", "DepthEntry")
{
    c.DeclaringClass<Game::UICamera>();
}

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

void UICamera::EnsureClassState()
{
    static const bool initialized = (InitializeClassState(), true);
    (void)initialized;
}

void UICamera::InitializeClassState()
{
    eventCameras = pravix::New<GameGenericList<pravix::Ref<UICamera>>>();
    keyDownQuery = KeyQuery::Create(&DefaultKeyDown);
    keyUpQuery = KeyQuery::Create(&DefaultKeyUp);
    keyHeldQuery = KeyQuery::Create(&DefaultKeyHeld);
    axisQuery = AxisQuery::Create(&DefaultAxis);
    mousePointers = pravix::Array<pravix::Ref<UICameraTouch>>::New(3);
    for (int32_t i = 0; i < 3; i++)
        mousePointers->Data()[i] = pravix::New<UICameraTouch>();
    controllerPointer = pravix::New<UICameraTouch>();
    activeTouches = pravix::New<GameGenericList<pravix::Ref<UICameraTouch>>>();
    activeTouchIds = pravix::New<GameGenericList<int32_t>>();
    hitEntries = pravix::New<GameGenericList<DepthEntry>>();
    uiPlane = TessalyEngine::PlaneEquation(Vector3(0.0f, 0.0f, -1.0f), 0.0f);
}

void UICamera::Awake()
{
    EnsureClassState();
    lastScreenWidth = TessalyEngine::Screen::GetWidth();
    lastScreenHeight = TessalyEngine::Screen::GetHeight();
    SetCurrentScheme(kTouchScheme);
    const Vector3 mouse = TessalyEngine::Input::GetMousePosition();
    const Vector2 position(mouse.x, mouse.y);
    for (int32_t i = 0; i < 3; i++)
        mousePointers->Data()[i]->pos = position;
    lastPointerPosition = position;
}

void UICamera::OnEnable()
{
    EnsureClassState();
    eventCameras->Add(this);
    SortEventCameras();
}

void UICamera::OnDisable()
{
    eventCameras->Remove(this);
}

void UICamera::SortEventCameras()
{
    static pravix::Ref<GameGenericListComparison<pravix::Ref<UICamera>>> comparison =
        GameGenericListComparison<pravix::Ref<UICamera>>::Create(&UICamera::CompareByDepth);
    eventCameras->Sort(comparison);
}

int32_t UICamera::CompareByDepth(pravix::Ref<UICamera> a, pravix::Ref<UICamera> b)
{
    const float depthA = a->GetCachedCamera()->GetDepth();
    const float depthB = b->GetCachedCamera()->GetDepth();
    return depthA < depthB ? 1 : (depthA > depthB ? -1 : 0);
}

void UICamera::Start()
{
    TessalyEngine::Camera* camera = GetCachedCamera();
    if (raycastKind != kWorldColliders3d &&
        camera->GetTransparencySortMode() != TessalyEngine::kTransparencySortModeOrthographic)
        camera->SetTransparencySortMode(TessalyEngine::kTransparencySortModeOrthographic);
    if (!TessalyEngine::Application::GetIsPlaying())
        return;
    if (!TessalyEngine::Object::IsAlive(fallbackTarget.Get()))
    {
        KiteRoot* root = KiteTools::FindComponentUpwards<KiteRoot>(GetGameObject());
        fallbackTarget = root != nullptr ? root->GetGameObject() : GetGameObject();
    }
    camera->SetEventMask(0);
}

void UICamera::Update()
{
    if (IsFirstEnabled(this) && processIn == kProcessInUpdate)
        ProcessFrame();
}

void UICamera::LateUpdate()
{
    if (!IsFirstEnabled(this))
        return;
    if (processIn == kProcessInLateUpdate)
        ProcessFrame();
    const int32_t width = TessalyEngine::Screen::GetWidth();
    const int32_t height = TessalyEngine::Screen::GetHeight();
    if (width == lastScreenWidth && height == lastScreenHeight)
        return;
    lastScreenWidth = width;
    lastScreenHeight = height;
    KiteRoot::Broadcast(UICameraMessages::UpdateAnchors());
    if (onScreenResize)
        onScreenResize->Invoke();
}

void UICamera::ProcessFrame()
{
    activeInstance = this;
    KiteDebugLog::SetDebugEnabled(showDebugOverlay);
    if (useTouch)
        PollTouches();
    else if (useMouse)
        PollMouse();
    if (onCustomInput)
        onCustomInput->Invoke();
    if ((useKeyboard || useController) && !IsKeyInputPaused() && !controllerIgnored)
        PollKeysAndController();
    if (useMouse && TessalyEngine::Object::IsAlive(hoverObject.Get()) && GetCurrentScheme() == kMouseScheme)
        ProcessMouseHover();
    if (tooltipObject && !KiteTools::GetActive(tooltipObject.Get()))
        HideTooltip();
    activeInstance = nullptr;
    currentTouchId = kControllerPointerId;
}

void UICamera::DispatchEvent(GameObject* target, pravix::String* message, pravix::Object* argument)
{
    if (dispatchDepth > kMaxDispatchDepth)
        return;
    if (GetCurrentScheme() == kControllerScheme && UIPopupList::IsOpen() &&
        TessalyEngine::Object::AreSame(UIPopupList::source.Get(), target))
        target = UIPopupList::current->GetGameObject();
    if (!KiteTools::GetActive(target))
        return;
    dispatchDepth++;
    // The count comes down however the handlers leave.
    struct DepthGuard
    {
        ~DepthGuard() { dispatchDepth--; }
    } guard;
    target->SendMessage(message, argument, TessalyEngine::kDontRequireReceiver);
    GameObject* mirror = eventMirror.Get();
    if (TessalyEngine::Object::IsAlive(mirror) && !TessalyEngine::Object::AreSame(mirror, target))
        mirror->SendMessage(message, argument, TessalyEngine::kDontRequireReceiver);
}

UICamera::InputScheme UICamera::GetCurrentScheme()
{
    const int32_t key = currentKey;
    if (key == kNoKey)
        return kTouchScheme;
    if (key >= kFirstJoystickButton)
        return kControllerScheme;
    UICamera* active = activeInstance.Get();
    if (active == nullptr)
        return kMouseScheme;
    if (storedScheme == kControllerScheme && (key == active->submitKey || key == active->altSubmitKey))
        return kControllerScheme;
    return kMouseScheme;
}

void UICamera::SetCurrentKey(int32_t key)
{
    if (key == currentKey)
        return;
    const InputScheme old = storedScheme;
    currentKey = key;
    storedScheme = GetCurrentScheme();
    if (storedScheme == old)
        return;
    HideTooltip();
    if (storedScheme == kMouseScheme)
    {
        TessalyEngine::Cursor::SetLockState(TessalyEngine::kCursorLockModeNone);
        TessalyEngine::Cursor::SetVisible(true);
    }
    else if (activeInstance && activeInstance->hideCursorForKeys)
    {
        TessalyEngine::Cursor::SetVisible(false);
        TessalyEngine::Cursor::SetLockState(TessalyEngine::kCursorLockModeLocked);
        GetMousePointer(0)->deltaSkipCount = 2;
    }
    if (onSchemeChange)
        onSchemeChange->Invoke();
}

void UICamera::SetCurrentScheme(InputScheme scheme)
{
    switch (scheme)
    {
    case kMouseScheme:
        SetCurrentKey(kLeftMouseButton);
        break;
    case kTouchScheme:
        SetCurrentKey(kNoKey);
        break;
    case kControllerScheme:
        SetCurrentKey(kFirstJoystickButton);
        break;
    default:
        SetCurrentKey(kDigitZeroKey);
        break;
    }
    storedScheme = scheme;
}

TessalyEngine::Camera* UICamera::GetCachedCamera()
{
    if (!TessalyEngine::Object::IsAlive(cachedCamera.Get()))
        cachedCamera = GetComponent<TessalyEngine::Camera>();
    return cachedCamera.Get();
}

UICamera* UICamera::FindFirstEnabled()
{
    if (!eventCameras)
        return nullptr;
    for (int32_t i = 0; i < eventCameras->count; i++)
    {
        UICamera* candidate = eventCameras->GetAt(i).Get();
        if (KiteTools::GetActive(candidate))
            return candidate;
    }
    return nullptr;
}

TessalyEngine::Camera* UICamera::GetFirstCamera()
{
    UICamera* first = FindFirstEnabled();
    return first == nullptr ? nullptr : first->GetCachedCamera();
}

UICamera* UICamera::GetFirstListed()
{
    return eventCameras && eventCameras->count > 0 ? eventCameras->GetAt(0).Get() : nullptr;
}

UICamera* UICamera::FindCameraForLayer(int32_t layer)
{
    if (!eventCameras)
        return nullptr;
    const int32_t bit = 1 << (layer & 31);
    for (int32_t i = 0; i < eventCameras->count; i++)
    {
        UICamera* candidate = eventCameras->GetAt(i).Get();
        TessalyEngine::Camera* camera = candidate->GetCachedCamera();
        if (TessalyEngine::Object::IsAlive(camera) && (camera->GetCullingMask() & bit) != 0)
            return candidate;
    }
    return nullptr;
}

TessalyEngine::Ray UICamera::GetCurrentRay()
{
    if (TessalyEngine::Object::IsAlive(currentCamera.Get()) && currentTouch)
        return currentCamera->ScreenPointToRay(Vector3(currentTouch->pos.x, currentTouch->pos.y, 0.0f));
    return TessalyEngine::Ray();
}

UICameraTouch* UICamera::GetMousePointer(int32_t button)
{
    EnsureClassState();
    if (button < 0 || button >= mousePointers->Length())
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
    return mousePointers->Data()[button].Get();
}

UICameraTouch* UICamera::GetTouchPointer(int32_t id, bool create)
{
    if (id < 0)
        return GetMousePointer(-id - 1);
    EnsureClassState();
    const int32_t index = activeTouchIds->IndexOf(id);
    if (index >= 0)
        return activeTouches->GetAt(index).Get();
    if (!create)
        return nullptr;
    pravix::Ref<UICameraTouch> record = pravix::New<UICameraTouch>();
    record->pressTime = KiteUnscaledClock::GetTime();
    record->touchStarted = true;
    activeTouches->Add(record);
    activeTouchIds->Add(id);
    return record.Get();
}

void UICamera::RemoveTouchPointer(int32_t id)
{
    EnsureClassState();
    const int32_t index = activeTouchIds->IndexOf(id);
    if (index < 0)
        return;
    activeTouchIds->RemoveAt(index);
    activeTouches->RemoveAt(index);
}
} // namespace Game
