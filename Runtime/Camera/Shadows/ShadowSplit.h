#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

// One cascade of a directional light's shadow map, or the single split of a light without cascades. The
// light looks down its view's −z.
struct ShadowSplit
{
    static constexpr float kNoSphereRadius = -1e9f;

    bool valid = false;
    // Columns: the light's right, up and forward axes, then the eye position.
    Matrix4x4f lightToWorld{};
    Matrix4x4f worldToView{};
    Matrix4x4f projection{};
    // The projection with its depth flipped under reversed depth, times the view.
    Matrix4x4f deviceViewProjection{};
    // The device view-projection into texture space.
    Matrix4x4f worldToShadow{};
    // Stable fit only; a close-fit or invalid split keeps no sphere.
    Vector3f sphereCenter = Vector3f(0.0f, 0.0f, 0.0f);
    float sphereRadius = kNoSphereRadius;
    float texelSizeX = 0.0f;
    float texelSizeY = 0.0f;
    // Along the camera's depth.
    float splitNear = 0.0f;
    float splitFar = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
};
