#include "managed/game/input/HelmEngineDevice.h"

#include <algorithm>

#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmEngineDevice, Game::HelmDevice) {}

namespace Game
{
HelmEngineDevice::HelmEngineDevice(HelmProfile* profile, int32_t joystickNumber)
    : HelmDevice(pravix::Ref<HelmProfile>(profile)->DisplayName())
{
    Initialize(profile, joystickNumber);
}

void HelmEngineDevice::Initialize(HelmProfile* profile, int32_t joystickNumber)
{
    m_Profile = profile;
    SetMeta(m_Profile->MetaText());
    for (HelmMapping* mapping : *m_Profile->AnalogMappingList())
    {
        HelmDeviceControl* control = AddControl(mapping->TargetCode(), mapping->GetHandle());
        control->SetSensitivity(std::min(m_Profile->Sensitivity(), mapping->Sensitivity()));
        control->SetLowerDeadZone(std::max(m_Profile->LowerDeadZone(), mapping->LowerDeadZone()));
        control->SetUpperDeadZone(std::min(m_Profile->UpperDeadZone(), mapping->UpperDeadZone()));
        control->SetRaw(mapping->Raw());
    }
    for (HelmMapping* mapping : *m_Profile->ButtonMappingList())
        AddControl(mapping->TargetCode(), mapping->GetHandle());
    m_JoystickNumber = joystickNumber;
    if (joystickNumber != 0)
        ListOrder = joystickNumber + 100;
}

void HelmEngineDevice::Update(uint64_t tick, float deltaTime)
{
    if (m_Profile.Get() == nullptr)
        return;
    for (HelmMapping* mapping : *m_Profile->AnalogMappingList())
    {
        const float raw = pravix::Ref<HelmInputSource>(mapping->Source())->GetValue(this);
        HelmDeviceControl* control = ControlByType(mapping->TargetCode());
        // A trigger resting at -1 reads 0 until it first moves, not the half way its remap gives 0.
        if (mapping->IgnoreZeroUntilMoved() && control->IsOnZeroTick() && !HelmInputSource::IsNotZero(raw))
            continue;
        control->FeedValue(mapping->MapValue(raw), tick, deltaTime);
    }
    for (HelmMapping* mapping : *m_Profile->ButtonMappingList())
        FeedState(mapping->TargetCode(), pravix::Ref<HelmInputSource>(mapping->Source())->GetState(this), tick);
}

bool HelmEngineDevice::IsAttachable()
{
    return m_Profile.Get() != nullptr && m_Profile->SuitsThisPlatform();
}

bool HelmEngineDevice::IsKnown()
{
    return m_Profile.Get() != nullptr && m_Profile->IsKnown();
}
} // namespace Game
