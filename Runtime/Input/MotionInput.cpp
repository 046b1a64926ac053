#include "Runtime/Input/MotionInput.h"

#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Input/TouchInput.h"

namespace motioninput
{
struct MotionStore
{
    Vector3f rotationRate{0.0f, 0.0f, 0.0f};
    Vector3f rotationRateUnbiased{0.0f, 0.0f, 0.0f};
    Vector3f gravity{0.0f, 0.0f, 0.0f};
    Vector3f userAcceleration{0.0f, 0.0f, 0.0f};
    Quaternionf attitude = Quaternionf::Identity();
};

MotionStore s_Store;

// A fixed array: samples arrive on the motion queue's thread, where allocating is not wanted.
struct AccelerationQueue
{
    EngineMutex mutex;
    AccelerationSample samples[kMaxAccelerationSamplesPerFrame];
    int count = 0;
    Vector3f lastAcceleration{0.0f, 0.0f, 0.0f};
    double lastSampleTime = -1.0;
    uint32_t lastAppendFrame = 0;
};

AccelerationQueue& Queue()
{
    static AccelerationQueue* queue = new AccelerationQueue();
    return *queue;
}
} // namespace motioninput

void EngineSetGyroRotationRate(float x, float y, float z)
{
    motioninput::s_Store.rotationRate = Vector3f(x, y, z);
}

void EngineSetGyroRotationRateUnbiased(float x, float y, float z)
{
    motioninput::s_Store.rotationRateUnbiased = Vector3f(x, y, z);
}

void EngineSetGravity(float x, float y, float z)
{
    motioninput::s_Store.gravity = Vector3f(x, y, z);
}

void EngineSetUserAcceleration(float x, float y, float z)
{
    motioninput::s_Store.userAcceleration = Vector3f(x, y, z);
}

void EngineSetAttitude(float x, float y, float z, float w)
{
    motioninput::s_Store.attitude = Quaternionf(x, y, z, w);
}

Vector3f GetGyroRotationRate()
{
    return motioninput::s_Store.rotationRate;
}

Vector3f GetGyroRotationRateUnbiased()
{
    return motioninput::s_Store.rotationRateUnbiased;
}

Vector3f GetGravity()
{
    return motioninput::s_Store.gravity;
}

Vector3f GetUserAcceleration()
{
    return motioninput::s_Store.userAcceleration;
}

Quaternionf GetAttitude()
{
    return motioninput::s_Store.attitude;
}

void ResetMotionStore()
{
    motioninput::s_Store = motioninput::MotionStore();
}

void EngineQueueAcceleration(float x, float y, float z, double timestamp)
{
    QueueAccelerationSample(x, y, z, timestamp);
}

void QueueAccelerationSample(float x, float y, float z, double timestamp)
{
    motioninput::AccelerationQueue& queue = motioninput::Queue();
    ScopedMutexLock lock(queue.mutex);
    const uint32_t frame = GetInputFrameCounter();
    // The queue holds the samples of one input frame.
    if (frame != queue.lastAppendFrame)
        ClearAccelerationQueue();
    if (queue.count < kMaxAccelerationSamplesPerFrame)
    {
        const float delta = queue.lastSampleTime > 0.0 ? static_cast<float>(timestamp - queue.lastSampleTime) : 0.0f;
        queue.samples[queue.count++] = AccelerationSample{x, y, z, delta};
    }
    queue.lastAcceleration = Vector3f(x, y, z);
    queue.lastSampleTime = timestamp;
    queue.lastAppendFrame = frame;
}

void ClearAccelerationQueue()
{
    motioninput::AccelerationQueue& queue = motioninput::Queue();
    ScopedMutexLock lock(queue.mutex);
    queue.count = 0;
    queue.lastAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
}

int GetAccelerationSampleCount()
{
    motioninput::AccelerationQueue& queue = motioninput::Queue();
    ScopedMutexLock lock(queue.mutex);
    return queue.count;
}

bool GetAccelerationSample(int index, AccelerationSample& sample)
{
    motioninput::AccelerationQueue& queue = motioninput::Queue();
    ScopedMutexLock lock(queue.mutex);
    if (index < 0 || index >= queue.count)
        return false;
    sample = queue.samples[index];
    return true;
}

Vector3f GetLastAcceleration()
{
    motioninput::AccelerationQueue& queue = motioninput::Queue();
    ScopedMutexLock lock(queue.mutex);
    return queue.lastAcceleration;
}
