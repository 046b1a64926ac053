#pragma once
#include <functional>
#include <optional>

namespace ios
{
struct Vector3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct Quaternion
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;
};

struct AccelerometerData
{
    Vector3 acceleration;
    // Seconds of system uptime.
    double timestamp = 0.0;
};

struct GyroData
{
    Vector3 rotationRate;
};

struct DeviceMotion
{
    Quaternion attitude;
    Vector3 rotationRate;
    Vector3 userAcceleration;
    Vector3 gravity;
};

// The device's motion hardware. This machine has none of its own: a sensor exists once the scripted
// input gives samples for it (SetAvailable runs when the input file loads), and
// its readings are the latest scripted sample. Main thread only.
class MotionHardware
{
public:
    static void SetAvailable(bool accelerometer, bool gyro, bool deviceMotion);
    static bool HasAccelerometer();
    static bool HasGyro();
    static bool HasDeviceMotion();

    // A new reading; accelerometer samples go to the running managers' handlers.
    static void PushAccelerometer(const AccelerometerData& data);
    static void SetGyro(const GyroData& data);
    static void SetDeviceMotion(const DeviceMotion& motion);
    // Forgets all readings and sensors.
    static void Reset();
};

// The motion manager an application creates to read the sensors: updates run between Start and Stop,
// the latest readings are polled; accelerometer samples are pushed to a handler. The handler runs on
// the thread that delivers the sample (the scripted input's), which stands for the motion queue.
class MotionManager
{
public:
    using AccelerometerHandler = std::function<void(const AccelerometerData&)>;

    MotionManager();
    ~MotionManager();
    MotionManager(const MotionManager&) = delete;
    MotionManager& operator=(const MotionManager&) = delete;

    bool IsAccelerometerAvailable() const { return MotionHardware::HasAccelerometer(); }
    bool IsGyroAvailable() const { return MotionHardware::HasGyro(); }
    bool IsDeviceMotionAvailable() const { return MotionHardware::HasDeviceMotion(); }

    void StartGyroUpdates() { m_GyroActive = true; }
    void StopGyroUpdates() { m_GyroActive = false; }
    void SetGyroUpdateInterval(double seconds) { m_GyroInterval = seconds; }
    void StartDeviceMotionUpdates() { m_DeviceMotionActive = true; }
    void StopDeviceMotionUpdates() { m_DeviceMotionActive = false; }
    void SetDeviceMotionUpdateInterval(double seconds) { m_DeviceMotionInterval = seconds; }
    void StartAccelerometerUpdates(AccelerometerHandler handler);
    void StopAccelerometerUpdates();
    void SetAccelerometerUpdateInterval(double seconds) { m_AccelerometerInterval = seconds; }

    bool IsGyroActive() const { return m_GyroActive; }
    bool IsDeviceMotionActive() const { return m_DeviceMotionActive; }
    bool IsAccelerometerActive() const { return static_cast<bool>(m_AccelerometerHandler); }
    double AccelerometerUpdateInterval() const { return m_AccelerometerInterval; }

    // The latest readings while the updates run and the hardware has delivered one.
    std::optional<GyroData> LatestGyroData() const;
    std::optional<DeviceMotion> LatestDeviceMotion() const;

private:
    friend class MotionHardware;

    AccelerometerHandler m_AccelerometerHandler;
    double m_GyroInterval = 0.0;
    double m_DeviceMotionInterval = 0.0;
    double m_AccelerometerInterval = 0.0;
    bool m_GyroActive = false;
    bool m_DeviceMotionActive = false;
};
} // namespace ios
