#include "Classes/Input/MotionSensors.h"

#include <memory>

#include "Classes/Input/InputEnvironment.h"
#include "Platform/iOS/Input/Location.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/Input/MotionInput.h"
#include "Runtime/Player/Glue/ShellSettings.h"

namespace motionsensors
{
std::unique_ptr<ios::MotionManager> s_MotionManager;

// The attitude as the interface orientation sees it: q times the orientation's fixed rotation.
Quaternionf TurnAttitude(const Quaternionf& q, ScreenOrientation orientation)
{
    Quaternionf r;
    switch (orientation)
    {
    case kPortraitUpsideDown:
        r = Quaternionf(0.0f, 0.0f, 1.0f, 0.0f);
        break;
    case kLandscapeLeft:
        r = Quaternionf(0.0f, 0.0f, 0.70710677f, -0.70710677f);
        break;
    case kLandscapeRight:
        r = Quaternionf(0.0f, 0.0f, -0.70710677f, -0.70710677f);
        break;
    default:
        return q;
    }
    return Quaternionf(q.w * r.x + q.x * r.w + q.y * r.z - q.z * r.y, q.w * r.y - q.x * r.z + q.y * r.w + q.z * r.x,
                       q.w * r.z + q.x * r.y - q.y * r.x + q.z * r.w, q.w * r.w - q.x * r.x - q.y * r.y - q.z * r.z);
}

void Store(void (*setter)(float, float, float), const ios::Vector3& v, ScreenOrientation orientation)
{
    const TurnedVector turned = TurnToInterfaceOrientation(static_cast<float>(v.x), static_cast<float>(v.y),
                                                           static_cast<float>(v.z), orientation);
    setter(turned.x, turned.y, turned.z);
}
} // namespace motionsensors

TurnedVector TurnToInterfaceOrientation(float x, float y, float z, ScreenOrientation orientation)
{
    switch (orientation)
    {
    case kPortraitUpsideDown:
        return TurnedVector{-x, -y, z};
    case kLandscapeLeft:
        return TurnedVector{-y, x, z};
    case kLandscapeRight:
        return TurnedVector{y, -x, z};
    default:
        return TurnedVector{x, y, z};
    }
}

void StartMotionSensors()
{
    const bool created = !motionsensors::s_MotionManager;
    if (created)
        motionsensors::s_MotionManager = std::make_unique<ios::MotionManager>();
    ios::MotionManager& manager = *motionsensors::s_MotionManager;
    if (IsMotionSensorStartupEnabled())
    {
        if (manager.IsGyroAvailable())
        {
            manager.StartGyroUpdates();
            manager.SetGyroUpdateInterval(0.0);
        }
        if (manager.IsDeviceMotionAvailable())
        {
            manager.StartDeviceMotionUpdates();
            manager.SetDeviceMotionUpdateInterval(0.0);
        }
    }
    const int frequency = EngineAccelerometerFrequency();
    if (created && manager.IsAccelerometerAvailable() && frequency >= 1)
    {
        manager.StartAccelerometerUpdates(AccelerometerHandler);
        manager.SetAccelerometerUpdateInterval(1.0 / frequency);
    }
}

void StopMotionSensors()
{
    if (!motionsensors::s_MotionManager)
        return;
    motionsensors::s_MotionManager->StopGyroUpdates();
    motionsensors::s_MotionManager->StopDeviceMotionUpdates();
    motionsensors::s_MotionManager->StopAccelerometerUpdates();
    motionsensors::s_MotionManager.reset();
}

void AccelerometerHandler(const ios::AccelerometerData& data)
{
    const TurnedVector turned =
        TurnToInterfaceOrientation(static_cast<float>(data.acceleration.x), static_cast<float>(data.acceleration.y),
                                   static_cast<float>(data.acceleration.z), GetInputEnvironment().ContentOrientation());
    EngineQueueAcceleration(turned.x, turned.y, turned.z, data.timestamp);
}

void SampleMotionSensors()
{
    const ScreenOrientation orientation = GetInputEnvironment().ContentOrientation();
    ios::GyroData gyro;
    ios::DeviceMotion motion;
    motion.attitude = ios::Quaternion{0.0, 0.0, 0.0, 1.0};
    if (ios::MotionManager* manager = motionsensors::s_MotionManager.get())
    {
        if (const std::optional<ios::GyroData> latest = manager->LatestGyroData())
            gyro = *latest;
        if (const std::optional<ios::DeviceMotion> latest = manager->LatestDeviceMotion())
            motion = *latest;
    }
    motionsensors::Store(EngineSetGyroRotationRate, gyro.rotationRate, orientation);
    motionsensors::Store(EngineSetGyroRotationRateUnbiased, motion.rotationRate, orientation);
    motionsensors::Store(EngineSetUserAcceleration, motion.userAcceleration, orientation);
    motionsensors::Store(EngineSetGravity, motion.gravity, orientation);
    const Quaternionf attitude = motionsensors::TurnAttitude(
        Quaternionf(static_cast<float>(motion.attitude.x), static_cast<float>(motion.attitude.y),
                    static_cast<float>(motion.attitude.z), static_cast<float>(motion.attitude.w)),
        orientation);
    EngineSetAttitude(attitude.x, attitude.y, attitude.z, attitude.w);
}

bool IsGyroAvailable()
{
    return motionsensors::s_MotionManager && motionsensors::s_MotionManager->IsGyroAvailable();
}

bool IsCompassAvailable()
{
    return ios::IsHeadingAvailable();
}

ios::MotionManager* GetMotionManager()
{
    return motionsensors::s_MotionManager.get();
}
