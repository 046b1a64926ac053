#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

class GfxDeviceBase;

// The transform part of a device: the world matrix, the projection as the caller passed it, whether it
// is flipped, and the world-view product cached until the world or the view changes. The view, device projection and
// view-projection live in the built-in shader values, which the shaders read; this part keeps them in step and
// keeps the view as passed too, so that a copy of the part is a saved set of the device's matrices.
class GfxMatrixState
{
public:
    enum DirtyBits : uint32_t
    {
        kWorldDirty = 1,
        kViewDirty = 2,
        kProjectionDirty = 4,
    };

    // All its matrices start at zero.
    GfxMatrixState();

    void SetWorld(const Matrix4x4f& matrix);
    // Also makes the world the identity; the view-projection waits for UpdateViewProjection.
    void SetView(const Matrix4x4f& matrix, BuiltinShaderParamValues& values);
    // The device projection is what the device made of the matrix; the view-projection waits for
    // UpdateViewProjection.
    void SetProjection(const Matrix4x4f& asPassed, const Matrix4x4f& deviceProjection,
                       BuiltinShaderParamValues& values);
    static void UpdateViewProjection(BuiltinShaderParamValues& values);
    // Turns the device projection upside down (its y row's scale and offset) and the sign of the
    // projection parameters; false when it already was as asked. The view-projection waits for
    // UpdateViewProjection.
    bool SetProjectionFlipped(bool flipped, BuiltinShaderParamValues& values);
    // Remaps clip-space depth from -1..1 to 0..1 (1..0 reversed) and flips y when asked; a matrix for a
    // -1..1 clip space stays as it is.
    static void ComputeDeviceProjection(Matrix4x4f& m, bool usesMinusOneToOneDepth, bool usesReversedDepth,
                                        bool flipped);

    // A pass that loads its own matrices saves the device's world, view and projection first and puts them
    // back after it: projection, then view, then world, then the world clip planes of what it put back.
    static GfxMatrixState Capture(const GfxDeviceBase& device);
    void Restore(GfxDeviceBase& device) const;

    const Matrix4x4f& GetWorldView(const BuiltinShaderParamValues& values);
    const Matrix4x4f& GetWorld() const { return m_World; }
    const Matrix4x4f& GetView() const { return m_View; }
    const Matrix4x4f& GetProjectionAsPassed() const { return m_ProjectionAsPassed; }
    uint32_t GetDirtyFlags() const { return m_Dirty; }
    bool IsProjectionFlipped() const { return m_ProjectionFlipped; }

private:
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_ProjectionAsPassed;
    Matrix4x4f m_WorldView;
    uint32_t m_Dirty = 0;
    bool m_ProjectionFlipped = false;
};
