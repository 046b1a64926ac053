#pragma once
#include "Platform/iOS/Input/MotionManager.h"
#include "Runtime/Graphics/ScreenOrientation.h"

// The shell's side of the motion sensors: the motion manager, started once graphics are up, sampled
// once per frame into the engine's motion store with every vector turned to the game view's
// interface orientation. Main thread, except the accelerometer handler (the motion queue's thread).

void StartMotionSensors();
void StopMotionSensors();
void SampleMotionSensors();
void AccelerometerHandler(const ios::AccelerometerData& data);
// False while no motion manager exists.
bool IsGyroAvailable();
bool IsCompassAvailable();
// The running motion manager, or null.
ios::MotionManager* GetMotionManager();

struct TurnedVector
{
    float x;
    float y;
    float z;
};
// Upside down gives (-x, -y, z), landscape left (-y, x, z), landscape right (y, -x, z); the others
// leave it.
TurnedVector TurnToInterfaceOrientation(float x, float y, float z, ScreenOrientation orientation);
