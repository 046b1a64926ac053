#include "managed/game/input/touch/HelmTouchManager.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Input.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/ui/HelmUtility.h"

GAME_CLASS(HelmTouchManager, Game::GameGenericSingleton<Game::HelmTouchManager>) {}

namespace Game
{
using TessalyEngine::Rect;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
struct NamedControl
{
    int32_t code;
    const char* name;
};

// The controls the touch controls can feed, besides the command control every device has.
constexpr NamedControl kNamedControls[] = {
    {3, "Left Stick Left"},  {4, "Left Stick Right"},  {1, "Left Stick Up"},  {2, "Left Stick Down"},
    {8, "Right Stick Left"}, {9, "Right Stick Right"}, {6, "Right Stick Up"}, {7, "Right Stick Down"},
    {19, "Left Trigger"},    {20, "Right Trigger"},    {11, "DPad Up"},       {12, "DPad Down"},
    {13, "DPad Left"},       {14, "DPad Right"},       {15, "Face Button 1"}, {16, "Face Button 2"},
    {17, "Face Button 3"},   {18, "Face Button 4"},    {21, "Left Shoulder"}, {22, "Right Shoulder"},
    {30, "Menu Button 7"},
};
constexpr int32_t kFirstNumberedButton = 62;
constexpr int32_t kLastNumberedButton = 81;

bool IsLive(HelmTouchControl* control)
{
    return control->GetEnabled() && control->GetGameObject()->GetActiveInHierarchy();
}

Rect RoundedRect(float x, float y, float width, float height, float scale)
{
    const Vector2 corner = HelmTouchLayout::RoundVector(Vector2(x, y));
    const Vector2 size = HelmTouchLayout::RoundVector(Vector2(width, height));
    return Rect(corner.x * scale, corner.y * scale, size.x * scale, size.y * scale);
}
} // namespace

HelmTouchManager::HelmTouchManager() = default;

HelmDevice* HelmTouchManager::Device()
{
    return Instance()->m_Device;
}

const HelmTouchManager::TouchList* HelmTouchManager::ActiveTouches()
{
    return Instance()->m_ActiveTouches;
}

int32_t HelmTouchManager::ActiveTouchCount()
{
    return Instance()->m_ActiveTouches->Count();
}

HelmTouch* HelmTouchManager::GetTouch(int32_t index)
{
    return (*Instance()->m_ActiveTouches)[index];
}

HelmTouch* HelmTouchManager::GetTouchByFingerId(int32_t fingerId)
{
    return (*Instance()->m_Touches)[fingerId];
}

Vector3 HelmTouchManager::ScreenPointToWorld(Vector2 point)
{
    return Instance()->InstanceScreenPointToWorld(point);
}

Vector3 HelmTouchManager::ViewPointToWorld(Vector2 point)
{
    return Instance()->InstanceViewPointToWorld(point);
}

float HelmTouchManager::ValueToWorld(float length, HelmTouchUnit unit)
{
    HelmTouchManager* manager = Instance();
    return length * (unit == HelmTouchUnit::Pixels ? manager->m_PixelToWorld : manager->m_PercentToWorld);
}

Rect HelmTouchManager::RectToWorld(Rect rect, HelmTouchUnit unit)
{
    return unit == HelmTouchUnit::Pixels ? PixelRectToWorld(rect) : PercentRectToWorld(rect);
}

Rect HelmTouchManager::PercentRectToWorld(Rect rect)
{
    const Vector3 perPercent = Instance()->m_PercentToWorldVector;
    return Rect((rect.x - 50.0f) * perPercent.x, (rect.y - 50.0f) * perPercent.y, rect.width * perPercent.x,
                rect.height * perPercent.y);
}

Rect HelmTouchManager::PixelRectToWorld(Rect rect)
{
    HelmTouchManager* manager = Instance();
    return RoundedRect(rect.x - manager->m_HalfScreenSize.x, rect.y - manager->m_HalfScreenSize.y, rect.width,
                       rect.height, manager->m_PixelToWorld);
}

Vector3 HelmTouchManager::PercentVectorToWorld()
{
    return Instance()->m_PercentToWorldVector;
}

float HelmTouchManager::PercentToWorldUnits()
{
    return Instance()->m_PercentToWorld;
}

float HelmTouchManager::HalfPercentToWorld()
{
    return Instance()->m_HalfPercentToWorld;
}

float HelmTouchManager::PixelToWorldUnits()
{
    return Instance()->m_PixelToWorld;
}

float HelmTouchManager::HalfPixelToWorld()
{
    return Instance()->m_HalfPixelToWorld;
}

Vector2 HelmTouchManager::ScreenSize()
{
    return Instance()->m_ScreenSize;
}

Vector2 HelmTouchManager::HalfScreenSize()
{
    return Instance()->m_HalfScreenSize;
}

TessalyEngine::Camera* HelmTouchManager::Camera()
{
    return Instance()->viewCamera;
}

int32_t HelmTouchManager::GizmoMode()
{
    return Instance()->gizmoMode;
}

bool HelmTouchManager::WidgetsEnabled()
{
    return Instance()->controlsEnabled;
}

void HelmTouchManager::SetWidgetsEnabled(bool enabled)
{
    Instance()->SetControlsEnabled(enabled);
}

bool HelmTouchManager::IsAlive(HelmTouchManager* manager)
{
    return TessalyEngine::Object::IsAlive(manager);
}

void HelmTouchManager::SetControlsEnabled(bool enabled)
{
    if (enabled == controlsEnabled)
        return;
    if (m_Controls)
    {
        for (int32_t i = 0; i < m_Controls->Length(); i++)
            (*m_Controls)[i]->SetEnabled(enabled);
    }
    controlsEnabled = enabled;
}

bool HelmTouchManager::IsValidCamera()
{
    TessalyEngine::Camera* camera = viewCamera;
    if (!TessalyEngine::Object::IsAlive(camera))
        return false;
    const Rect view = camera->GetRect();
    const Rect pixels = camera->GetPixelRect();
    return HelmUtility::NotNearZero(camera->GetOrthographicSize()) && HelmUtility::NotNearZero(view.width) &&
           HelmUtility::NotNearZero(view.height) && HelmUtility::NotNearZero(pixels.width) &&
           HelmUtility::NotNearZero(pixels.height);
}

Vector3 HelmTouchManager::InstanceScreenPointToWorld(Vector2 point)
{
    if (!IsValidCamera())
        return Vector3(0.0f, 0.0f, 0.0f);
    const float depth = -viewCamera->GetTransform()->GetPosition().z;
    return viewCamera->ScreenToWorldPoint(Vector3(point.x, point.y, depth));
}

Vector3 HelmTouchManager::InstanceViewPointToWorld(Vector2 point)
{
    if (!IsValidCamera())
        return Vector3(0.0f, 0.0f, 0.0f);
    const float depth = -viewCamera->GetTransform()->GetPosition().z;
    return viewCamera->ViewportToWorldPoint(Vector3(point.x, point.y, depth));
}

void HelmTouchManager::UpdateScreenSize(Vector2 size)
{
    m_ScreenSize = size;
    m_HalfScreenSize = Vector2(size.x * 0.5f, size.y * 0.5f);
    const Vector3 corner = InstanceViewPointToWorld(Vector2(1.0f, 1.0f));
    m_PercentToWorldVector = Vector3(corner.x * 0.02f, corner.y * 0.02f, corner.z * 0.02f);
    m_PercentToWorld =
        m_PercentToWorldVector.x < m_PercentToWorldVector.y ? m_PercentToWorldVector.x : m_PercentToWorldVector.y;
    m_HalfPercentToWorld = m_PercentToWorld * 0.5f;
    // A screen of no height would make the pixel units infinite: the last ones stay.
    if (TessalyEngine::Object::IsAlive(viewCamera.Get()) && HelmUtility::NotNearZero(size.y))
    {
        const float half = viewCamera->GetOrthographicSize() / size.y;
        m_PixelToWorld = half * 2.0f;
        m_HalfPixelToWorld = half;
    }
    if (m_Controls)
    {
        for (int32_t i = 0; i < m_Controls->Length(); i++)
            (*m_Controls)[i]->ConfigureControl();
    }
}

void HelmTouchManager::CreateDevice()
{
    m_Device = pravix::NewObject<HelmDevice>(pravix::Literal<"Touch Controls">());
    for (const NamedControl& control : kNamedControls)
        m_Device->AddControl(control.code, pravix::Str(control.name));
    for (int32_t code = kFirstNumberedButton; code <= kLastNumberedButton; code++)
        m_Device->AddControl(code, HelmControlTypeName(code));
    HelmInputManager::AttachDevice(m_Device);
}

void HelmTouchManager::Setup()
{
    UpdateScreenSize(Vector2(static_cast<float>(TessalyEngine::Screen::GetWidth()),
                             static_cast<float>(TessalyEngine::Screen::GetHeight())));
    CreateDevice();
    m_Touches = pravix::Array<pravix::Ref<HelmTouch>>::New(kTouchCount);
    for (int32_t i = 0; i < kTouchCount; i++)
        (*m_Touches)[i] = pravix::NewObject<HelmTouch>(i);
    m_MouseTouch = (*m_Touches)[kTouchCount - 1];
    m_ActiveTouches = pravix::NewObject<TouchList>(kTouchCount);
    RunWhenReady();
}

void HelmTouchManager::RunWhenReady()
{
    if (!s_WhenReady.HasCallbacks())
        return;
    s_WhenReady.Run();
    s_WhenReady.Clear();
}

void HelmTouchManager::OnDevicesUpdated(uint64_t tick, float deltaTime)
{
    RefreshTouches(tick, deltaTime);
    SubmitControlStates(tick, deltaTime);
}

void HelmTouchManager::OnDevicesCommitted(uint64_t tick, float deltaTime)
{
    CommitControlStates(tick, deltaTime);
}

void HelmTouchManager::RefreshTouches(uint64_t tick, float deltaTime)
{
    m_ActiveTouches->Clear();
    const int32_t count = TessalyEngine::Input::GetTouchCount();
    for (int32_t i = 0; i < count; i++)
    {
        const TessalyEngine::Touch touch = TessalyEngine::Input::GetTouch(i);
        // There are records for sixteen fingers only; a touch beyond them is not the controls' to see.
        if (touch.m_FingerId < 0 || touch.m_FingerId >= kTouchCount)
            continue;
        HelmTouch* record = (*m_Touches)[touch.m_FingerId];
        record->UpdateFromTouch(touch, tick, deltaTime);
        m_ActiveTouches->Add(record);
    }
    for (int32_t i = 0; i < kTouchCount; i++)
    {
        HelmTouch* record = (*m_Touches)[i];
        if (record->phase != TessalyEngine::kTouchPhaseEnded && record->updateTick != tick)
        {
            record->phase = TessalyEngine::kTouchPhaseEnded;
            m_ActiveTouches->Add(record);
        }
    }
    InvokeTouchEvents();
}

void HelmTouchManager::InvokeTouchEvents()
{
    const int32_t count = m_ActiveTouches->Count();
    if (enableControlsOnFirstTouch && count > 0 && !controlsEnabled)
    {
        m_Device->MarkActiveNow();
        SetControlsEnabled(true);
    }
    for (int32_t t = 0; t < count; t++)
    {
        HelmTouch* record = (*m_ActiveTouches)[t];
        for (int32_t i = 0; i < m_Controls->Length(); i++)
        {
            HelmTouchControl* control = (*m_Controls)[i];
            if (!IsLive(control))
                continue;
            switch (record->phase)
            {
            case TessalyEngine::kTouchPhaseBegan:
                control->TouchBegan(record);
                break;
            case TessalyEngine::kTouchPhaseMoved:
                control->TouchMoved(record);
                break;
            case TessalyEngine::kTouchPhaseEnded:
            case TessalyEngine::kTouchPhaseCancelled:
                control->TouchEnded(record);
                break;
            default:
                break;
            }
        }
    }
}

void HelmTouchManager::SubmitControlStates(uint64_t tick, float deltaTime)
{
    for (int32_t i = 0; i < m_Controls->Length(); i++)
    {
        if (IsLive((*m_Controls)[i]))
            (*m_Controls)[i]->SubmitControlState(tick, deltaTime);
    }
}

void HelmTouchManager::CommitControlStates(uint64_t tick, float deltaTime)
{
    for (int32_t i = 0; i < m_Controls->Length(); i++)
    {
        if (IsLive((*m_Controls)[i]))
            (*m_Controls)[i]->CommitControlState(tick, deltaTime);
    }
}

void HelmTouchManager::Awake()
{
    if (!EnforceSingleInstance())
        return;
    m_Controls = GetGameObject()->CollectComponentsInChildren<HelmTouchControl>(true);
    if (!TessalyEngine::Application::GetIsPlaying())
        return;
    m_SetupHandler = HelmCallbackList<>::Callback::Create(this, &HelmTouchManager::Setup);
    m_UpdatedHandler = HelmCallbackList<uint64_t, float>::Callback::Create(this, &HelmTouchManager::OnDevicesUpdated);
    m_CommittedHandler =
        HelmCallbackList<uint64_t, float>::Callback::Create(this, &HelmTouchManager::OnDevicesCommitted);
    HelmInputManager::SetupCompleted.Add(m_SetupHandler);
    HelmInputManager::DevicesUpdated.Add(m_UpdatedHandler);
    HelmInputManager::DevicesCommitted.Add(m_CommittedHandler);
}

void HelmTouchManager::Start()
{
    StartCoroutine(MarkReady().Get());
}

pravix::Routine HelmTouchManager::MarkReady()
{
    co_yield pravix::NewObject<TessalyEngine::WaitForEndOfFrame>();
    m_IsReady = true;
    UpdateScreenSize(Vector2(static_cast<float>(TessalyEngine::Screen::GetWidth()),
                             static_cast<float>(TessalyEngine::Screen::GetHeight())));
    co_yield nullptr;
}

void HelmTouchManager::Update()
{
    if (!m_IsReady)
        return;
    const Vector2 size(static_cast<float>(TessalyEngine::Screen::GetWidth()),
                       static_cast<float>(TessalyEngine::Screen::GetHeight()));
    if (Vector2::NotEqual(size, m_ScreenSize))
        UpdateScreenSize(size);
    RunWhenReady();
}

void HelmTouchManager::OnDestroy()
{
    if (m_SetupHandler)
    {
        HelmInputManager::SetupCompleted.Remove(m_SetupHandler);
        HelmInputManager::DevicesUpdated.Remove(m_UpdatedHandler);
        HelmInputManager::DevicesCommitted.Remove(m_CommittedHandler);
    }
    // A device left attached would keep a control held now pressed for good, and every later scene's
    // manager would add another. After the input manager's reset (its component went first) the device
    // is gone already, and detaching would raise.
    if (m_Device && HelmInputManager::IsSetUp())
        HelmInputManager::DetachDevice(m_Device);
    m_Device = nullptr;
    m_MouseTouch = nullptr;
    m_Controls = nullptr;
    m_Touches = nullptr;
    m_ActiveTouches = nullptr;
    s_WhenReady.Clear();
}
} // namespace Game
