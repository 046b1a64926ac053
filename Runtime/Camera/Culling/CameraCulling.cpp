#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/CameraCullingParameters.h"
#include "Runtime/Camera/Culling/FrustumPlanes.h"

void Camera::ComputeFrustumPlanes(Plane (&planes)[6], const Matrix4x4f& cullingMatrix, float& farBase, bool force,
                                  float farDistance) const
{
    ExtractFrustumPlanes(cullingMatrix, planes);
    if ((m_Implicit & kImplicitWorldToCamera) == 0 && !force)
    {
        farBase = m_FarClip - farDistance;
        return;
    }
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    Vector3f z(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2));
    const float length = Magnitude(z);
    z = length > 0.00001f ? z / length : Vector3f(0.0f, 0.0f, 0.0f);
    const Vector3f position = GetPosition();
    const float along = Dot(position, z);
    planes[CameraCullingParameters::kNearPlane] = Plane(-z, along - m_NearClip);
    planes[CameraCullingParameters::kFarPlane] = Plane(z, -along + farDistance);
    farBase = -along;
}

void Camera::ComputeCullingParameters(CameraCullingParameters& parameters) const
{
    const Matrix4x4f& cullingMatrix = GetCullingMatrix();
    Plane planes[6];
    float farBase = 0.0f;
    ComputeFrustumPlanes(planes, cullingMatrix, farBase, false, m_FarClip);
    parameters.SetCullingPlanes(planes, 6);
    parameters.cullingMask = m_CullingMask.m_Bits;
    if (m_LayerCullSpherical)
    {
        for (int i = 0; i < kLayerCount; ++i)
            parameters.layerCullDistances[i] = m_LayerCullDistances[i];
        parameters.layerCullMode = kLayerCullSpherical;
    }
    else
    {
        for (int i = 0; i < kLayerCount; ++i)
            parameters.layerCullDistances[i] =
                farBase + (m_LayerCullDistances[i] != 0.0f ? m_LayerCullDistances[i] : m_FarClip);
        parameters.layerCullMode = kLayerCullPlanar;
    }
    parameters.position = GetPosition();
}
