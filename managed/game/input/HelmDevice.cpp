#include "managed/game/input/HelmDevice.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmInputManager.h"

GAME_CLASS(HelmDevice, pravix::Object) {}

namespace Game
{
using TessalyEngine::Mathf;

namespace
{
constexpr int32_t kCommandCode = static_cast<int32_t>(HelmControlType::Command);
constexpr int32_t kFirstMenuButton = static_cast<int32_t>(HelmControlType::MenuButton1);
constexpr int32_t kLastMenuButton = static_cast<int32_t>(HelmControlType::MenuButton11);
} // namespace

HelmDevice::HelmDevice(pravix::String* name)
    : m_Name(name), m_Meta(pravix::String::Empty()),
      m_Controls(pravix::Array<pravix::Ref<HelmDeviceControl>>::New(kHelmControlTypeCount)),
      m_LeftStickX(pravix::NewObject<HelmOneAxis>()), m_LeftStickY(pravix::NewObject<HelmOneAxis>()),
      m_LeftStick(pravix::NewObject<HelmStick>()), m_RightStickX(pravix::NewObject<HelmOneAxis>()),
      m_RightStickY(pravix::NewObject<HelmOneAxis>()), m_RightStick(pravix::NewObject<HelmStick>()),
      m_DPadX(pravix::NewObject<HelmOneAxis>()), m_DPadY(pravix::NewObject<HelmOneAxis>()),
      m_DPad(pravix::NewObject<HelmStick>())
{
    m_Command = AddControl(kCommandCode, pravix::Literal<"Command">());
}

HelmDevice* HelmDevice::Null()
{
    static HelmDevice* const null = []
    {
        HelmDevice* device = pravix::NewObject<HelmDevice>(pravix::Literal<"None">());
        pravix::NewHandle(device, pravix::HandleKind::kStrong);
        return device;
    }();
    return null;
}

void HelmDevice::Update(uint64_t, float) {}

void HelmDevice::SetOutputLevels(float, float) {}

bool HelmDevice::IsAttachable()
{
    return true;
}

bool HelmDevice::IsKnown()
{
    return true;
}

int32_t HelmDevice::CheckedCode(int32_t code) const
{
    if (code < 0 || code >= kHelmControlTypeCount)
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
    return code;
}

HelmDeviceControl* HelmDevice::AddControl(int32_t code, pravix::String* handle)
{
    HelmDeviceControl* control = pravix::NewObject<HelmDeviceControl>(handle, CheckedCode(code));
    m_Controls->Data()[code] = control;
    return control;
}

HelmDeviceControl* HelmDevice::AddControlWithDeadZones(int32_t code, pravix::String* handle, float lower, float upper)
{
    HelmDeviceControl* control = AddControl(code, handle);
    control->SetLowerDeadZone(lower);
    control->SetUpperDeadZone(upper);
    return control;
}

HelmDeviceControl* HelmDevice::ControlByType(int32_t code)
{
    HelmDeviceControl* control = m_Controls->Data()[CheckedCode(code)].Get();
    return control != nullptr ? control : HelmDeviceControl::Null();
}

bool HelmDevice::HasControl(int32_t code)
{
    return m_Controls->Data()[CheckedCode(code)].Get() != nullptr;
}

HelmDeviceControl* HelmDevice::ControlByName(pravix::String* name)
{
    int32_t code = 0;
    if (!HelmControlTypeFromName(name, code))
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
            pravix::Literal<"The name is not one of the control types.">()));
    return ControlByType(code);
}

void HelmDevice::FeedState(int32_t code, bool state, uint64_t tick)
{
    if (HelmDeviceControl* control = m_Controls->Data()[CheckedCode(code)].Get())
        control->FeedState(state, tick, 0.0f);
}

void HelmDevice::FeedValue(int32_t code, float value, uint64_t tick)
{
    if (HelmDeviceControl* control = m_Controls->Data()[CheckedCode(code)].Get())
        control->FeedValue(value, tick, 0.0f);
}

HelmDeviceControl* HelmDevice::FirstPressedButton()
{
    for (int32_t code = 0; code < kHelmControlTypeCount; code++)
    {
        HelmDeviceControl* control = m_Controls->Data()[code].Get();
        if (control != nullptr && control->IsButton() && control->IsPressed())
            return control;
    }
    return HelmDeviceControl::Null();
}

bool HelmDevice::AnyCommandButtonPressed()
{
    for (int32_t code = kFirstMenuButton; code <= kLastMenuButton; code++)
    {
        HelmDeviceControl* control = m_Controls->Data()[code].Get();
        if (control != nullptr && control->IsPressed())
            return true;
    }
    return false;
}

void HelmDevice::FeedStick(int32_t left, int32_t right, int32_t up, int32_t down, float x, float y, uint64_t tick)
{
    const bool inverted = HelmInputManager::YAxisInverted();
    FeedValue(left, Mathf::MaxOf(0.0f, -x), tick);
    FeedValue(right, Mathf::MaxOf(0.0f, x), tick);
    FeedValue(up, Mathf::MaxOf(0.0f, inverted ? -y : y), tick);
    FeedValue(down, Mathf::MaxOf(0.0f, inverted ? y : -y), tick);
}

void HelmDevice::UpdateLeftStickWithValue(float x, float y, uint64_t tick)
{
    FeedStick(3, 4, 1, 2, x, y, tick);
}

void HelmDevice::UpdateRightStickWithValue(float x, float y, uint64_t tick)
{
    FeedStick(8, 9, 6, 7, x, y, tick);
}

void HelmDevice::CommitLeftStick()
{
    for (int32_t code = 1; code <= 4; code++)
        ControlByType(code)->Commit();
}

void HelmDevice::CommitRightStick()
{
    for (int32_t code = 6; code <= 9; code++)
        ControlByType(code)->Commit();
}

void HelmDevice::AssembleStick(HelmStick* stick, HelmOneAxis* xAxis, HelmOneAxis* yAxis, int32_t up, int32_t down,
                               int32_t left, int32_t right, uint64_t tick, float deltaTime)
{
    HelmDeviceControl* leftControl = ControlByType(left);
    HelmDeviceControl* rightControl = ControlByType(right);
    HelmDeviceControl* upControl = ControlByType(up);
    HelmDeviceControl* downControl = ControlByType(down);
    const float lower = HelmUtility::Max(leftControl->LowerDeadZone(), rightControl->LowerDeadZone(),
                                         upControl->LowerDeadZone(), downControl->LowerDeadZone());
    const float upper = HelmUtility::Min(leftControl->UpperDeadZone(), rightControl->UpperDeadZone(),
                                         upControl->UpperDeadZone(), downControl->UpperDeadZone());
    const float x = HelmUtility::ValueFromSides(leftControl->NextRawValue(), rightControl->NextRawValue());
    const float y = HelmUtility::ValueFromSidesWithInvert(downControl->NextRawValue(), upControl->NextRawValue(),
                                                          HelmInputManager::YAxisInverted());
    const TessalyEngine::Vector2 shaped = HelmUtility::RadialDeadZone(x, y, lower, upper);
    stick->Raw = true;
    stick->UpdateWithAxes(shaped.x, shaped.y, tick, deltaTime);
    xAxis->SetRaw(true);
    xAxis->FeedValue(shaped.x, tick, deltaTime);
    xAxis->Commit();
    yAxis->SetRaw(true);
    yAxis->FeedValue(shaped.y, tick, deltaTime);
    yAxis->Commit();
    // The direction controls carry the stick's circular dead zone from here on; the null control stays.
    if (HasControl(left))
        leftControl->SetValue(stick->Left()->Value(), tick);
    if (HasControl(right))
        rightControl->SetValue(stick->Right()->Value(), tick);
    if (HasControl(up))
        upControl->SetValue(stick->Up()->Value(), tick);
    if (HasControl(down))
        downControl->SetValue(stick->Down()->Value(), tick);
}

void HelmDevice::Commit(uint64_t tick, float deltaTime)
{
    AssembleStick(m_LeftStick, m_LeftStickX, m_LeftStickY, 1, 2, 3, 4, tick, deltaTime);
    AssembleStick(m_RightStick, m_RightStickX, m_RightStickY, 6, 7, 8, 9, tick, deltaTime);
    AssembleStick(m_DPad, m_DPadX, m_DPadY, 11, 12, 13, 14, tick, deltaTime);
    for (int32_t code = 0; code < kHelmControlTypeCount; code++)
    {
        HelmDeviceControl* control = m_Controls->Data()[code].Get();
        if (control == nullptr)
            continue;
        control->Commit();
        if (control->HasChanged())
            m_LastActiveTick = tick;
    }
    if (IsKnown())
        m_Command->FeedStateAndCommit(AnyCommandButtonPressed(), tick, deltaTime);
}

HelmStick* HelmDevice::MostRecentStick()
{
    return m_DPad->ChangeTick() > m_LeftStick->ChangeTick() ? m_DPad.Get() : m_LeftStick.Get();
}

void HelmDevice::MarkActiveNow()
{
    m_LastActiveTick = HelmInputManager::CurrentTick();
}

bool HelmDevice::LastChangedAfter(HelmDevice* other)
{
    return m_LastActiveTick > pravix::Ref<HelmDevice>(other)->LastActiveTick();
}
} // namespace Game
