#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"

// The clip-space description a camera hands its shaders: "_ProjectionParams", "_ZBufferParams" and
// "tessaly_OrthoParams".
struct CameraClipValues
{
    Vector4f projectionParams;
    Vector4f zBufferParams;
    Vector4f orthoParams;
};

struct CameraClipInputs
{
    float nearClip;
    float farClip;
    float orthographicSize;
    float aspect;
    // A projection set by script: its own planes count when they can be read back from it.
    bool explicitProjection;
    bool projectionFlipped;
    bool reversedDepth;
};

// Always finite: a zero near or far plane (an orthographic camera may have near 0) does not divide by
// zero.
CameraClipValues ComputeCameraClipValues(const CameraClipInputs& inputs, const Matrix4x4f& projection);
