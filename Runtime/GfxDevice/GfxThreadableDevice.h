#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceBase.h"

// A device that may be driven from a render thread. Both concrete devices are threadable.
class GfxThreadableDevice : public GfxDeviceBase
{
public:
    explicit GfxThreadableDevice(GfxDeviceRenderer renderer) : GfxDeviceBase(renderer) { m_IsThreadable = true; }
    // False from the client once it made the device, true from the render thread at its start; no
    // device acts on it.
    virtual void OnRenderThreadChanged(bool /*onWorker*/) {}
    // The programs of a pass with their parameters and value buffers, six of each indexed by shader stage
    // (1 vertex; a GLSL program serves vertex and fragment from position 1); a stage without one is null.
    virtual void SetShadersThreadable(GpuProgram* const* programs, const GpuProgramParameters* const* parameters,
                                      const uint8_t* const* values) = 0;
};
