#include "Platform/iOS/Input/MotionManager.h"

#include <algorithm>
#include <vector>

namespace ios
{
namespace motionmanagerdetail
{
struct HardwareState
{
    bool hasAccelerometer = false;
    bool hasGyro = false;
    bool hasDeviceMotion = false;
    std::optional<GyroData> gyro;
    std::optional<DeviceMotion> deviceMotion;
    std::vector<MotionManager*> managers;
};

HardwareState& State()
{
    static HardwareState state;
    return state;
}
} // namespace motionmanagerdetail

void MotionHardware::SetAvailable(bool accelerometer, bool gyro, bool deviceMotion)
{
    motionmanagerdetail::State().hasAccelerometer = accelerometer;
    motionmanagerdetail::State().hasGyro = gyro;
    motionmanagerdetail::State().hasDeviceMotion = deviceMotion;
}

bool MotionHardware::HasAccelerometer()
{
    return motionmanagerdetail::State().hasAccelerometer;
}

bool MotionHardware::HasGyro()
{
    return motionmanagerdetail::State().hasGyro;
}

bool MotionHardware::HasDeviceMotion()
{
    return motionmanagerdetail::State().hasDeviceMotion;
}

void MotionHardware::PushAccelerometer(const AccelerometerData& data)
{
    if (!motionmanagerdetail::State().hasAccelerometer)
        return;
    // A handler may stop its manager; walk a copy.
    const std::vector<MotionManager*> managers = motionmanagerdetail::State().managers;
    for (MotionManager* manager : managers)
    {
        if (manager->m_AccelerometerHandler)
            manager->m_AccelerometerHandler(data);
    }
}

void MotionHardware::SetGyro(const GyroData& data)
{
    if (motionmanagerdetail::State().hasGyro)
        motionmanagerdetail::State().gyro = data;
}

void MotionHardware::SetDeviceMotion(const DeviceMotion& motion)
{
    if (motionmanagerdetail::State().hasDeviceMotion)
        motionmanagerdetail::State().deviceMotion = motion;
}

void MotionHardware::Reset()
{
    motionmanagerdetail::HardwareState& state = motionmanagerdetail::State();
    state.hasAccelerometer = state.hasGyro = state.hasDeviceMotion = false;
    state.gyro.reset();
    state.deviceMotion.reset();
}

MotionManager::MotionManager()
{
    motionmanagerdetail::State().managers.push_back(this);
}

MotionManager::~MotionManager()
{
    std::vector<MotionManager*>& managers = motionmanagerdetail::State().managers;
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

void MotionManager::StartAccelerometerUpdates(AccelerometerHandler handler)
{
    if (IsAccelerometerAvailable())
        m_AccelerometerHandler = std::move(handler);
}

void MotionManager::StopAccelerometerUpdates()
{
    m_AccelerometerHandler = nullptr;
}

std::optional<GyroData> MotionManager::LatestGyroData() const
{
    return m_GyroActive ? motionmanagerdetail::State().gyro : std::nullopt;
}

std::optional<DeviceMotion> MotionManager::LatestDeviceMotion() const
{
    return m_DeviceMotionActive ? motionmanagerdetail::State().deviceMotion : std::nullopt;
}
} // namespace ios
