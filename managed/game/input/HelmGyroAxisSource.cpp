#include "managed/game/input/HelmGyroAxisSource.h"

#include <cmath>

#include "managed/engine/Input.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmGyroAxisSource, Game::HelmInputSource) {}

namespace Game
{
namespace
{
constexpr float kTiltDeadZone = 0.05f;

// Magnitudes up to the dead zone give 0, 1 gives 1; zero counts as positive.
float ShapeTilt(float value)
{
    const float sign = value >= 0.0f ? 1.0f : -1.0f;
    return sign * TessalyEngine::Mathf::ClampUnit((std::fabs(value) - kTiltDeadZone) / (1.0f - kTiltDeadZone));
}

TessalyEngine::Quaternion CurrentAttitude()
{
    return pravix::Ref<TessalyEngine::Gyroscope>(TessalyEngine::Input::GetGyro())->GetAttitude();
}
} // namespace

HelmGyroAxisSource::HelmGyroAxisSource()
{
    Calibrate();
}

HelmGyroAxisSource::HelmGyroAxisSource(int32_t axis) : m_Axis(axis)
{
    Calibrate();
}

void HelmGyroAxisSource::Calibrate()
{
    s_ZeroAttitude = CurrentAttitude();
}

TessalyEngine::Vector3 HelmGyroAxisSource::TiltVector()
{
    using TessalyEngine::Quaternion;
    const Quaternion calibrated = Quaternion::Multiply(Quaternion::Inverse(s_ZeroAttitude), CurrentAttitude());
    const TessalyEngine::Vector3 forward = Quaternion::RotateVector(calibrated, TessalyEngine::Vector3::ForwardAxis());
    return TessalyEngine::Vector3(ShapeTilt(TessalyEngine::Mathf::ClampRange(forward.x, -1.0f, 1.0f)),
                                  ShapeTilt(TessalyEngine::Mathf::ClampRange(forward.y, -1.0f, 1.0f)), 0.0f);
}

float HelmGyroAxisSource::GetValue(HelmDevice*)
{
    return TiltVector().GetComponent(m_Axis);
}
} // namespace Game
