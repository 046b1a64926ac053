#include "Runtime/GfxDevice/GfxMatrixState.h"

#include <cstring>

#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/WorldClipPlanes.h"

GfxMatrixState::GfxMatrixState()
{
    std::memset(static_cast<void*>(&m_World), 0, sizeof(m_World));
    m_View = m_World;
    m_ProjectionAsPassed = m_World;
    m_WorldView = m_World;
}

void GfxMatrixState::SetWorld(const Matrix4x4f& matrix)
{
    m_World = matrix;
    m_Dirty |= kWorldDirty;
}

void GfxMatrixState::SetView(const Matrix4x4f& matrix, BuiltinShaderParamValues& values)
{
    m_Dirty |= kWorldDirty | kViewDirty;
    m_View = matrix;
    values.matrices[kShaderMatView] = matrix;
    Matrix4x4f::InvertAffine(matrix, values.matrices[kShaderMatInverseView]);
    m_World.MakeIdentity();
}

void GfxMatrixState::SetProjection(const Matrix4x4f& asPassed, const Matrix4x4f& deviceProjection,
                                   BuiltinShaderParamValues& values)
{
    m_ProjectionAsPassed = asPassed;
    values.matrices[kShaderMatDeviceProjection] = deviceProjection;
    m_Dirty |= kProjectionDirty;
}

void GfxMatrixState::UpdateViewProjection(BuiltinShaderParamValues& values)
{
    Matrix4x4f viewProjection = values.matrices[kShaderMatDeviceProjection];
    viewProjection.MultiplyInPlace(values.matrices[kShaderMatView]);
    values.matrices[kShaderMatViewProjection] = viewProjection;
}

bool GfxMatrixState::SetProjectionFlipped(bool flipped, BuiltinShaderParamValues& values)
{
    if (m_ProjectionFlipped == flipped)
        return false;
    m_ProjectionFlipped = flipped;
    values.vectors[kShaderVecProjectionParams].x = flipped ? -1.0f : 1.0f;
    Matrix4x4f& projection = values.matrices[kShaderMatDeviceProjection];
    projection.Get(1, 1) = -projection.Get(1, 1);
    projection.Get(1, 3) = -projection.Get(1, 3);
    return true;
}

void GfxMatrixState::ComputeDeviceProjection(Matrix4x4f& m, bool usesMinusOneToOneDepth, bool usesReversedDepth,
                                             bool flipped)
{
    if (usesMinusOneToOneDepth)
        return;
    if (flipped)
    {
        for (int c = 0; c < 4; ++c)
            m.Get(1, c) = -m.Get(1, c);
    }
    const float scale = usesReversedDepth ? -0.5f : 0.5f;
    for (int c = 0; c < 4; ++c)
        m.Get(2, c) = scale * m.Get(2, c) + 0.5f * m.Get(3, c);
}

const Matrix4x4f& GfxMatrixState::GetWorldView(const BuiltinShaderParamValues& values)
{
    if ((m_Dirty & (kWorldDirty | kViewDirty)) != 0)
    {
        m_WorldView = values.matrices[kShaderMatView];
        m_WorldView.MultiplyInPlace(m_World);
        m_Dirty &= ~(kWorldDirty | kViewDirty);
    }
    return m_WorldView;
}

GfxMatrixState GfxMatrixState::Capture(const GfxDeviceBase& device)
{
    GfxMatrixState saved;
    saved.m_World = device.GetWorldMatrix();
    saved.m_View = device.GetViewMatrix();
    saved.m_ProjectionAsPassed = device.GetProjectionMatrix();
    return saved;
}

void GfxMatrixState::Restore(GfxDeviceBase& device) const
{
    device.RecordProjectionMatrix(m_ProjectionAsPassed);
    device.RecordViewMatrix(m_View);
    device.RecordWorldMatrix(m_World);
    ComputeWorldClipPlanes(device);
}
