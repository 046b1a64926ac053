#include "Runtime/GfxDevice/GpuProgram.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
GpuProgramFactory s_ProgramFactories[kGpuProgramFamilyCount] = {};

constexpr int kUnrecognisedTypeLine = 878;

bool IsGLSLType(GpuProgramType type)
{
    return type >= kGpuProgramTypeFirstGLSL && type <= kGpuProgramTypeLastGLSL;
}

bool IsMetalType(GpuProgramType type)
{
    return type == kGpuProgramTypeMetalVertex || type == kGpuProgramTypeMetalFragment;
}

// Types of families other platforms run: 1, 9-22 and 25.
bool IsOtherPlatformType(GpuProgramType type)
{
    return type == 1 || (type >= 9 && type <= 22) || type == kGpuProgramTypeLastKnown;
}

bool DeviceRunsProgramType(GpuProgramType type)
{
    return type >= 0 && type < 32 && (GraphicsCapsInstance()->gpuProgramTypeMask >> type & 1u) != 0;
}

GfxDeviceRenderer RendererOf(const GfxDevice* device)
{
    return device != nullptr ? device->GetRenderer() : kGfxRendererNone;
}
} // namespace

GpuProgram::GpuProgram()
{
    for (int32_t& binding : channelBindings)
        binding = -1;
}

void ClearCreateOutput(GpuProgramCreateOutput& output)
{
    output.parameters = nullptr;
    output.statusCell = nullptr;
    output.shaderName = nullptr;
}

GpuProgramParameters* EnsureParameters(GpuProgramCreateOutput& output)
{
    if (output.parameters == nullptr)
        output.parameters = new GpuProgramParameters();
    return output.parameters;
}

int32_t* EnsureStatusCell(GpuProgramCreateOutput& output)
{
    if (output.statusCell == nullptr)
        output.statusCell = new int32_t(0);
    return output.statusCell;
}

void DestroyCreateOutput(GpuProgramCreateOutput& output)
{
    delete output.parameters;
    delete output.statusCell;
    output.parameters = nullptr;
    output.statusCell = nullptr;
}

GpuProgramSupport IsGpuProgramTypeSupported(GpuProgramType type)
{
    const GfxDeviceRenderer renderer = RendererOf(GfxDeviceInstance());
    if (renderer == kGfxRendererNone)
        return kGpuProgramCanCreate;
    if (IsOtherPlatformType(type))
        return kGpuProgramOtherFamily;
    if (IsGLSLType(type) || IsMetalType(type))
        return DeviceRunsProgramType(type) ? kGpuProgramCanCreate : kGpuProgramOtherFamily;
    return kGpuProgramCanCreate;
}

void RegisterGpuProgramFactory(GpuProgramFamily family, GpuProgramFactory factory)
{
    s_ProgramFactories[family] = factory;
}

GpuProgram* CreateGpuProgram(GpuProgramType type, const GpuProgramSource& source, GpuProgramCreateOutput& output)
{
    if (IsOtherPlatformType(type))
        return nullptr;
    GpuProgramFactory factory = nullptr;
    if (IsGLSLType(type) || IsMetalType(type))
    {
        if (!DeviceRunsProgramType(type))
            return nullptr;
        factory = s_ProgramFactories[IsGLSLType(type) ? kGpuProgramFamilyGLSL : kGpuProgramFamilyMetal];
    }
    else
    {
        ReportMessage("GpuProgram creation error: shader program type is unrecognised. You might have a precompiled "
                      "shader asset from an old Tessaly version.",
                      0, "", kUnrecognisedTypeLine, kLogScriptingWarning, 0);
        return nullptr;
    }
    return factory != nullptr ? factory(type, source, output) : nullptr;
}
