#pragma once
#include <cstdint>

#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"
#include "managed/game/input/HelmInputSource.h"

namespace Game
{
// One axis of the device's tilt away from the attitude it had when a gyro source was last made: x and y
// in -1..1 with a small dead zone, z always 0. Main thread.
class HelmGyroAxisSource : public HelmInputSource
{
    PRAVIX_OBJECT(HelmGyroAxisSource, HelmInputSource)
public:
    // Both re-zero every gyro source to the current attitude.
    HelmGyroAxisSource();
    explicit HelmGyroAxisSource(int32_t axis);

    // An axis outside 0 to 2 raises IndexOutOfRangeException.
    float GetValue(HelmDevice* device) override;
    bool GetState(HelmDevice* device) override { return IsNotZero(GetValue(device)); }

    static void Calibrate();
    // Recomputed at every call.
    static TessalyEngine::Vector3 TiltVector();

private:
    static inline TessalyEngine::Quaternion s_ZeroAttitude = TessalyEngine::Quaternion::IdentityRotation();
    int32_t m_Axis = 0;
};
} // namespace Game
