#include "Runtime/GfxDevice/GfxMatrixState.h"

#include <cstring>

GfxMatrixState::GfxMatrixState()
{
    std::memset(static_cast<void*>(&m_World), 0, sizeof(m_World));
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
