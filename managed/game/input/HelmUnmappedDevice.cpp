#include "managed/game/input/HelmUnmappedDevice.h"

#include "Platform/Pravix/Box.h"
#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmUnmappedDevice, Game::HelmEngineDevice) {}

namespace Game
{
namespace
{

void LogNumber(float value)
{
    TessalyEngine::Debug::WriteInfo(pravix::BoxValue(value));
}
} // namespace

HelmUnmappedDevice::HelmUnmappedDevice(HelmUnmappedProfile* profile, int32_t joystickNumber)
    : HelmEngineDevice(profile, joystickNumber),
      m_AnalogSnapshot(pravix::Array<float>::New(HelmUnmappedProfile::kIndexCount))
{
}

float HelmUnmappedDevice::SnappedAnalog(int32_t index)
{
    const float raw = ControlByType(HelmUnmappedProfile::kFirstAnalogCode + index)->RawValue();
    return raw < -0.5f ? -1.0f : (raw > 0.5f ? 1.0f : 0.0f);
}

void HelmUnmappedDevice::TakeSnapshot()
{
    for (int32_t i = 0; i < HelmUnmappedProfile::kIndexCount; i++)
        (*m_AnalogSnapshot)[i] = SnappedAnalog(i);
}

HelmRawInput HelmUnmappedDevice::FirstPressedButton()
{
    for (int32_t code = HelmUnmappedProfile::kFirstButtonCode;
         code < HelmUnmappedProfile::kFirstButtonCode + HelmUnmappedProfile::kIndexCount; code++)
        if (ControlByType(code)->PressedNow())
            return {code, HelmRangeKind::Positive};
    return HelmRawInput::None();
}

HelmRawInput HelmUnmappedDevice::FirstMovedAnalog()
{
    for (int32_t i = 0; i < HelmUnmappedProfile::kIndexCount; i++)
    {
        const float position = SnappedAnalog(i);
        const float rest = (*m_AnalogSnapshot)[i];
        const float moved = position - rest;
        LogNumber(position);
        LogNumber(rest);
        LogNumber(moved);
        if (moved > 1.9f)
            return {HelmUnmappedProfile::kFirstAnalogCode + i, HelmRangeKind::Symmetric};
        if (moved < -0.9f)
            return {HelmUnmappedProfile::kFirstAnalogCode + i, HelmRangeKind::Negative};
        if (moved > 0.9f)
            return {HelmUnmappedProfile::kFirstAnalogCode + i, HelmRangeKind::Positive};
    }
    return HelmRawInput::None();
}
} // namespace Game
