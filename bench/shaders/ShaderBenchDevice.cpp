#include "bench/shaders/ShaderBenchDevice.h"

#include <cstdlib>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace shaderbench
{
namespace
{
// Threadable, as both devices are: a pass hands it its programs with their values prepared.
class ProgramDevice : public TestGfxDevice
{
public:
    explicit ProgramDevice(GfxDeviceRenderer renderer) : TestGfxDevice(renderer) {}
    GpuProgram* CreateGpuProgram(GpuProgramType, const GpuProgramSource&, GpuProgramCreateOutput&) override
    {
        return new GpuProgram();
    }
    void DestroyGpuProgram(GpuProgram* program) override { delete program; }
};
} // namespace

void EnsureShaderBenchDevice()
{
    static const bool s_Ready = []
    {
        InitCleanupRegistry::Global().ExecuteInitializations();
        StartLinkedModules();
        StartRegisteredClasses();
        SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                                 [](GfxDeviceRenderer r) -> GfxDevice* { return new ProgramDevice(r); });
        if (CreateGfxDevice(0) == nullptr)
            std::abort();
        GlobalShaderState::Create();
        return true;
    }();
    (void)s_Ready;
}
} // namespace shaderbench
