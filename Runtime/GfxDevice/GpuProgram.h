#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GpuProgramType.h"

// Which stages a program serves; a GLSL program links vertex and fragment stages into one.
enum GpuProgramStage : int32_t
{
    kGpuProgramStageNone = -1,
    kGpuProgramStageVertex = 1,
    kGpuProgramStageFragment = 2,
    kGpuProgramStageVertexFragment = 6,
};

// The shared part of every device's compiled GPU program. Created once per shader variant and stage,
// destroyed through GfxDevice::DestroyGpuProgram.
class GpuProgram
{
public:
    static constexpr int kChannelBindingCount = 8;

    GpuProgram();
    virtual ~GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    bool IsSupported() const { return !notSupported; }

    GpuProgramStage stage = kGpuProgramStageNone;
    // Set when the device program fails to build, or uses more textures than the device has units.
    bool notSupported = false;
    GpuProgramKind programKind = kGpuProgramKindShared;
    // The pass's vertex-input bindings, copied in right after creation.
    int32_t channelBindings[kChannelBindingCount];
};

// The compiled code a program is made from.
struct GpuProgramSource
{
    const uint8_t* code = nullptr;
    size_t size = 0;
};

// What creation hands back beside the program; owned by the caller until the shader pass adopts it.
struct GpuProgramCreateOutput
{
    GpuProgramParameters* parameters = nullptr;
    int32_t* statusCell = nullptr; // made on demand for the GLSL program's build step
    GpuProgramParameters::UsedNames* usedNames = nullptr;
    const char* shaderName = nullptr; // for messages
};
void ClearCreateOutput(GpuProgramCreateOutput& output);
GpuProgramParameters* EnsureParameters(GpuProgramCreateOutput& output);
int32_t* EnsureStatusCell(GpuProgramCreateOutput& output);
void DestroyCreateOutput(GpuProgramCreateOutput& output);

enum GpuProgramSupport
{
    kGpuProgramCanCreate = 0,
    // A family this device does not run: the shader loader skips the variant.
    kGpuProgramOtherFamily = 1,
};
// On the main-thread device's renderer; an unrecognised code passes so that creation reports it.
GpuProgramSupport IsGpuProgramTypeSupported(GpuProgramType type);

// Each backend registers how it builds its family's programs; a family without a registered factory
// makes no programs.
enum GpuProgramFamily
{
    kGpuProgramFamilyGLSL = 0,
    kGpuProgramFamilyMetal = 1,
    kGpuProgramFamilyCount = 2,
};
using GpuProgramFactory = GpuProgram* (*)(GpuProgramType type, const GpuProgramSource& source,
                                          GpuProgramCreateOutput& output);
void RegisterGpuProgramFactory(GpuProgramFamily family, GpuProgramFactory factory);

// The base body of GfxDevice::CreateGpuProgram, on the executing device's renderer. Null for a type this
// device does not run; a program that failed to build is returned and answers IsSupported false.
GpuProgram* CreateGpuProgram(GpuProgramType type, const GpuProgramSource& source, GpuProgramCreateOutput& output);
