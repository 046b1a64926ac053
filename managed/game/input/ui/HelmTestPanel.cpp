#include "managed/game/input/ui/HelmTestPanel.h"

#include <cstdio>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIStyleState.h"
#include "managed/engine/Gizmos.h"
#include "managed/engine/Input.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmOneAxis.h"
#include "managed/game/input/HelmStick.h"

GAME_CLASS(HelmTestPanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::Rect;
using TessalyEngine::Vector3;

namespace
{
constexpr Color kTextWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kTextRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kTextGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kTextBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kTextYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr Color kTextOrange{1.0f, 0.7f, 0.2f, 1.0f};
constexpr Color kTextCyan{0.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kTextGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kColumnTop = 35.0f;
constexpr int32_t kJoystickInputs = 20;

String* Text(const std::string& text)
{
    return String::FromUTF8(text.c_str());
}

std::string Utf8(String* text)
{
    return text == nullptr ? std::string() : text->ToUTF8();
}

std::string Number(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

Color LogColour(HelmLogType type)
{
    switch (type)
    {
    case HelmLogType::Warning:
        return kTextYellow;
    case HelmLogType::Error:
        return kTextWhite;
    default:
        return kTextGrey;
    }
}

void GizmoStick(Vector3 centre, float x, float y)
{
    const Vector3 end(centre.x + 2.0f * x, centre.y + 2.0f * y, centre.z);
    TessalyEngine::Gizmos::DrawSphere(centre, 0.1f);
    TessalyEngine::Gizmos::DrawLine(centre, end);
    TessalyEngine::Gizmos::DrawSphere(end, 1.0f);
}
} // namespace

HelmTestPanel::HelmTestPanel()
    : textStyle(pravix::NewObject<TessalyEngine::GUIStyle>()),
      logMessages(pravix::NewObject<pravix::List<HelmLogMessage>>())
{
}

void HelmTestPanel::Start()
{
    isPaused = false;
    TessalyEngine::Time::SetTimeScale(1.0f);
    // Callbacks of this panel alone, so that its destruction can take them back.
    m_OnLog = HelmLogCallback::Create(this, &HelmTestPanel::OnLogMessage);
    m_OnAttached = DeviceCallback::Create(this, &HelmTestPanel::LogDeviceAttached);
    m_OnDetached = DeviceCallback::Create(this, &HelmTestPanel::LogDeviceDetached);
    m_OnCurrentChanged = DeviceCallback::Create(this, &HelmTestPanel::LogCurrentDeviceChanged);
    m_OnFrame = TickCallback::Create(this, &HelmTestPanel::OnFrameUpdated);
    HelmLog::AddMessageLogged(m_OnLog);
    HelmInputManager::DeviceAttached.Add(m_OnAttached);
    HelmInputManager::DeviceDetached.Add(m_OnDetached);
    HelmInputManager::CurrentDeviceChanged.Add(m_OnCurrentChanged);
    HelmInputManager::FrameUpdated.Add(m_OnFrame);
}

void HelmTestPanel::OnDestroy()
{
    Unsubscribe();
}

void HelmTestPanel::Unsubscribe()
{
    if (m_OnLog.Get() == nullptr)
        return;
    HelmLog::RemoveMessageLogged(m_OnLog);
    HelmInputManager::DeviceAttached.Remove(m_OnAttached);
    HelmInputManager::DeviceDetached.Remove(m_OnDetached);
    HelmInputManager::CurrentDeviceChanged.Remove(m_OnCurrentChanged);
    HelmInputManager::FrameUpdated.Remove(m_OnFrame);
    m_OnLog = nullptr;
}

void HelmTestPanel::OnFrameUpdated(uint64_t, float)
{
    RunPauseCheck();
}

void HelmTestPanel::Update()
{
    CheckForRestartKey();
}

void HelmTestPanel::CheckForPauseKey()
{
    if (!TessalyEngine::Input::GetKeyDown(kPauseKey) && !HelmInputManager::MenuPressed())
        return;
    TessalyEngine::Time::SetTimeScale(isPaused ? 1.0f : 0.0f);
    isPaused = !isPaused;
}

void HelmTestPanel::CheckForRestartKey()
{
    if (TessalyEngine::Input::GetKeyDown(kRestartKey))
        TessalyEngine::SceneManagement::SceneManager::LoadScene(RestartScene());
}

void HelmTestPanel::SetTextColor(Color color)
{
    textStyle->GetState(TessalyEngine::GUIStyle::kNormal)->SetTextColor(color);
}

void HelmTestPanel::OnLogMessage(HelmLogMessage message)
{
    logMessages->Add(message);
}

void HelmTestPanel::LogDeviceAttached(HelmDevice* device)
{
    TessalyEngine::Debug::WriteInfo(String::Concat(pravix::Literal<"Helm device attached: ">(), device->Name()));
}

void HelmTestPanel::LogDeviceDetached(HelmDevice* device)
{
    TessalyEngine::Debug::WriteInfo(String::Concat(pravix::Literal<"Helm device detached: ">(), device->Name()));
}

void HelmTestPanel::LogCurrentDeviceChanged(HelmDevice* device)
{
    TessalyEngine::Debug::WriteInfo(String::Concat(pravix::Literal<"Helm current device: ">(), device->Name()));
}

void HelmTestPanel::Label(float x, float y, String* text)
{
    Label(Rect(x, y, x + 300.0f, y + 10.0f), text);
}

void HelmTestPanel::Label(Rect rect, String* text)
{
    TessalyEngine::GUI::Label(rect, text, textStyle);
}

String* HelmTestPanel::ValuePart(bool pressed, float value)
{
    return pressed ? Text(" = " + Number(value)) : String::Empty();
}

void HelmTestPanel::OnGUI()
{
    TessalyEngine::GUI::GetSkin()->SetFont(font);
    SetTextColor(kTextWhite);
    HelmDevice* current = HelmInputManager::CurrentDevice();
    const TessalyEngine::Vector2 stick = HelmInputManager::CurrentDevice()->MostRecentStick()->Value();
    std::string title = "Helm input " + std::string("on ") + Utf8(HelmInputManager::PlatformName()) + " stick" + ": (" +
                        Number(stick.x) + ", " + Number(stick.y) + ")";
    if (isPaused)
    {
        SetTextColor(kTextRed);
        title = "- paused -";
    }
    Label(Rect(10.0f, 10.0f, 310.0f, 20.0f), Text(title));
    SetTextColor(kTextWhite);

    pravix::List<pravix::Ref<HelmDevice>>* devices = HelmInputManager::Devices();
    for (int32_t i = 0; i < devices->Count(); i++)
    {
        HelmDevice* device = (*devices)[i];
        DrawDevice(device, 10.0f + kColumnWidth * static_cast<float>(i), device == current);
    }
    DrawLog();
    DrawJoystickPanel();
}

void HelmTestPanel::DrawDevice(HelmDevice* device, float x, bool current)
{
    const Color column = current ? kTextYellow : kTextWhite;
    const bool known = device->IsKnown();
    SetTextColor(column);
    float y = kColumnTop;
    Label(x, y, device->Name());
    y += kLineHeight;
    if (!known)
    {
        Label(x, y, device->Meta());
        y += kLineHeight;
    }
    Label(x, y, Text("Order: " + std::to_string(device->ListOrder)));
    y += kLineHeight;
    Label(x, y, Text("Active tick: " + std::to_string(device->LastActiveTick())));
    y += kLineHeight;

    pravix::Array<pravix::Ref<HelmDeviceControl>>* controls = device->Controls();
    for (int64_t code = 0; code < controls->Length(); code++)
    {
        HelmDeviceControl* control = (*controls)[code];
        if (control == nullptr)
            continue;
        SetTextColor(control->IsPressed() ? kTextGreen : column);
        std::string text = known ? Utf8(HelmControlTypeName(control->Target())) + " (" + Utf8(control->Handle()) + ")"
                                 : Utf8(control->Handle());
        Label(x, y, String::Concat(Text(text), ValuePart(control->IsPressed(), control->Value())));
        y += kLineHeight;
    }

    if (known)
    {
        y += kLineHeight;
        const Color idle = current ? kTextOrange : kTextWhite;
        auto axisLine = [&](const char* name, HelmOneAxis* axis)
        {
            SetTextColor(axis->IsPressed() ? kTextGreen : idle);
            Label(x, y, String::Concat(Text(name), ValuePart(axis->IsPressed(), axis->Value())));
            y += kLineHeight;
        };
        auto stickLine = [&](const char* name, HelmStick* stick)
        {
            SetTextColor(stick->State() ? kTextGreen : idle);
            Label(x, y, String::Concat(Text(name), ValuePart(stick->State(), stick->Angle())));
            y += kLineHeight;
        };
        axisLine("Left stick x", device->LeftStickX());
        axisLine("Left stick y", device->LeftStickY());
        stickLine("Left stick", device->LeftStick());
        axisLine("Right stick x", device->RightStickX());
        axisLine("Right stick y", device->RightStickY());
        stickLine("Right stick", device->RightStick());
        axisLine("Pad x", device->DPadX());
        axisLine("Pad y", device->DPadY());
    }
    else
    {
        y += kLineHeight;
    }

    SetTextColor(kTextCyan);
    HelmDeviceControl* button = device->FirstPressedButton();
    if (HelmAxis::ToBool(button))
        Label(x, y, String::Concat(pravix::Literal<"Pressed button: ">(), button->Handle()));
}

void HelmTestPanel::DrawLog()
{
    const float width = static_cast<float>(TessalyEngine::Screen::GetWidth());
    float y = static_cast<float>(TessalyEngine::Screen::GetHeight()) - 25.0f;
    for (int32_t i = logMessages->Count() - 1; i >= 0; i--)
    {
        const HelmLogMessage& message = (*logMessages)[i];
        SetTextColor(LogColour(message.Type));
        const std::string text = Utf8(message.Text);
        size_t start = 0;
        while (true)
        {
            const size_t end = text.find('\n', start);
            Label(Rect(10.0f, y, width, y + 10.0f), Text(text.substr(start, end - start)));
            y -= kLineHeight;
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
}

void HelmTestPanel::DrawJoystickPanel()
{
    const float x = static_cast<float>(TessalyEngine::Screen::GetWidth() / 2);
    SetTextColor(kTextWhite);
    float y = 10.0f;
    auto* names = TessalyEngine::Input::GetJoystickNames();
    for (int64_t i = 0; i < names->Length(); i++)
    {
        const std::string n = std::to_string(i + 1);
        Label(x, y, Text("Joystick " + n + ": " + Utf8((*names)[i])));
        std::string buttons = "Buttons:";
        for (int32_t b = 0; b < kJoystickInputs; b++)
            if (TessalyEngine::Input::GetKey(Text("joystick " + n + " button " + std::to_string(b))))
                buttons += " [" + std::to_string(b) + "]";
        Label(x, y + 20.0f, Text(buttons));
        std::string axes = "Axes:";
        for (int32_t a = 0; a < kJoystickInputs; a++)
        {
            const float v = TessalyEngine::Input::GetAxisRaw(Text("joystick " + n + " analog " + std::to_string(a)));
            if (v < -kJoystickAxisThreshold || v > kJoystickAxisThreshold)
                axes += " [" + std::to_string(a) + ": " + Number(v) + "]";
        }
        Label(x, y + 40.0f, Text(axes));
        y += 85.0f;
    }
}

void HelmTestPanel::OnDrawGizmos()
{
    HelmDevice* device = HelmInputManager::CurrentDevice();
    TessalyEngine::Gizmos::SetColor(kTextBlue);
    GizmoStick(Vector3(-3.0f, -1.0f, 0.0f), HelmAxis::ToFloat(device->LeftStickX()),
               HelmAxis::ToFloat(device->LeftStickY()));
    TessalyEngine::Gizmos::SetColor(kTextRed);
    const TessalyEngine::Vector2 right = device->RightStick()->Value();
    GizmoStick(Vector3(3.0f, -1.0f, 0.0f), right.x, right.y);
}
} // namespace Game
