#pragma once
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"

// TessalyEngine.Matrix4x4.TRS: the engine's translation-rotation-scale matrix, values by address.
void Matrix4x4TRS(TessalyEngine::Vector3* position, TessalyEngine::Quaternion* rotation, TessalyEngine::Vector3* scale,
                  TessalyEngine::Matrix4x4* result);
