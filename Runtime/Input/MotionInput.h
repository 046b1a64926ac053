#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

// The latest motion readings that the shell samples once per frame, and the accelerometer samples of
// the current input frame. The stores are main-thread only; the acceleration queue takes samples from
// the motion queue's thread under its own lock.

void EngineSetGyroRotationRate(float x, float y, float z);
void EngineSetGyroRotationRateUnbiased(float x, float y, float z);
void EngineSetGravity(float x, float y, float z);
void EngineSetUserAcceleration(float x, float y, float z);
void EngineSetAttitude(float x, float y, float z, float w);

Vector3f GetGyroRotationRate();
Vector3f GetGyroRotationRateUnbiased();
Vector3f GetGravity();
Vector3f GetUserAcceleration();
// The gyroscope attitude; the engine's call ignores its gyroscope index.
Quaternionf GetAttitude();
// Back to the start values: zero vectors and the identity attitude.
void ResetMotionStore();

struct AccelerationSample
{
    float x;
    float y;
    float z;
    float timeDelta;
};

constexpr int kMaxAccelerationSamplesPerFrame = 120;

void EngineQueueAcceleration(float x, float y, float z, double timestamp);
void QueueAccelerationSample(float x, float y, float z, double timestamp);
// Empties the queue and zeroes the last acceleration.
void ClearAccelerationQueue();
int GetAccelerationSampleCount();
// False past the count.
bool GetAccelerationSample(int index, AccelerationSample& sample);
Vector3f GetLastAcceleration();
