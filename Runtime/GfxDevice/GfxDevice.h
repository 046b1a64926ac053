#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Allocator/IndexAllocator.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ComputeProgramTypes.h"
#include "Runtime/GfxDevice/GeometryJobs.h"
#include "Runtime/GfxDevice/GfxBulkData.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GfxPresentMode.h"
#include "Runtime/GfxDevice/GpuProgramType.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/GfxDevice/TextureSamplingDesc.h"
#include "Runtime/GfxDevice/TextureUploadDesc.h"

#include "Runtime/Core/Containers/ThreadSharedObject.h"

class GfxDevice;
struct AsyncUploadRequest;
struct BatchVertexSource;
class DynamicVBO;
class GpuProgram;
class GpuProgramParameters;
class ImmediateModeData;
struct ImageView;
class ShaderPropertySheet;
struct GpuProgramCreateOutput;
struct GpuProgramSource;

// The programs of a pass by shader stage, each with the parameters its values are laid out by; null for
// a stage without a program.
struct ShaderStagePrograms
{
    GpuProgram* programs[kShaderStageCount] = {};
    const GpuProgramParameters* parameters[kShaderStageCount] = {};
};

// The argument records of render jobs that ExecuteAsyncCommand runs; render loops derive their pairs.
struct GfxDeviceAsyncCommand
{
    // Shared by every job of one command.
    struct Arg : ThreadSharedObject
    {
    };
    // One job's own record; the executing device fills in the device before the job runs.
    struct ArgScratch : Arg
    {
        // Runs once after the job function, on the thread that ran it.
        virtual void AfterJobRan() {}
        GfxDevice* device = nullptr;
    };
    using JobFunction = void (*)(ArgScratch* scratch, const Arg* argument);
};

// The qualifier column of GfxDeviceOperations.def.
#define GFX_OPERATION_QUALIFIER_Const const
#define GFX_OPERATION_QUALIFIER_Mutable

// The engine's one graphics device interface. Every backend (OpenGL ES in opengles/, Metal in metal/)
// implements it; nothing above it knows which backend runs. One thread at a time drives a device: the
// main thread for a direct device. The operations keep the order of the device's command stream. The
// interface holds no state: GfxDeviceBase is the shared implementation every device derives from, and
// GfxDeviceOperations.def says of each operation what it does where a device does not override it.
class GfxDevice
{
public:
    struct TileSize
    {
        int32_t width;
        int32_t height;
    };
    // Around every static (1) and dynamic (2) batch, 0 at its end.
    enum BatchScope
    {
        kBatchScopeEnd = 0,
        kBatchScopeStatic = 1,
        kBatchScopeDynamic = 2,
    };
    using PluginCallback = void (*)(int32_t eventId);

    GfxDevice() = default;
    // The most derived destructor calls DestroyCommonResources while its own overrides still run.
    virtual ~GfxDevice() = default;
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

#define GFX_DEVICE_OPERATION(Return, Name, Parameters, Arguments, Qualifier, ...)                                      \
    virtual Return Name Parameters GFX_OPERATION_QUALIFIER_##Qualifier = 0;
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_DEVICE_OPERATION
};

// The device's dynamic buffer, made on first use under one process-wide lock; callable from any thread.
inline DynamicVBO* AcquireDynamicVertexBuffer(GfxDevice& device)
{
    return device.GetDynamicVertexBuffer();
}

// Graphics-job settings live with the player settings above this module; the settings module fills the
// access.
struct GraphicsJobsAccess
{
    // The "force-gfx-jobs" value, null when the option is absent.
    void (*applyOverride)(const char* value);
    bool (*enabled)();
};
inline void RegisterGraphicsJobsAccess(const GraphicsJobsAccess* access)
{
    ModuleServiceSlot<const GraphicsJobsAccess>::Set(access);
}
inline const GraphicsJobsAccess* GetGraphicsJobsAccess()
{
    return ModuleServiceSlot<const GraphicsJobsAccess>::Get();
}
bool GraphicsJobsEnabled();

// The rendering API the shell selected at launch (`GetShellRenderingAPI`); none before the choice.
TessalyRenderingAPI SelectedRenderingAPI();
// The renderer a rendering API is served by; kGfxRendererNone for an API without one.
GfxDeviceRenderer RendererForRenderingAPI(TessalyRenderingAPI api);

// The factory of each renderer's concrete device: every backend registers its own at start-up, and a
// renderer whose backend is not linked has no device.
using GfxDeviceFactory = GfxDevice* (*)(GfxDeviceRenderer renderer);
void RegisterGfxDeviceFactory(GfxDeviceRenderer renderer, GfxDeviceFactory factory);
// Both OpenGL ES levels and OpenGL core through the OpenGL ES factory, Metal through Metal's; null for
// anything else.
GfxDevice* CreateConcreteGfxDevice(GfxDeviceRenderer renderer);

// The threading mode the command line asks for.
enum GfxThreadingOption
{
    kGfxThreadingForceDirect = 0,         // "force-gfx-direct"
    kGfxThreadingForceThreaded = 1,       // "force-gfx-mt"
    kGfxThreadingForceSingleThreaded = 2, // "force-gfx-st"
    kGfxThreadingDefault = 3,
};
// "force-gfx-direct" wins over "force-gfx-st", which wins over "force-gfx-mt"; without any the option
// keeps its value.
void ParseGfxThreadingOptions();
GfxThreadingOption GetGfxThreadingOption();
void SetGfxThreadingOption(GfxThreadingOption option);

enum GfxClientMode
{
    kGfxClientNone = 0,
    kGfxClientThreaded = 1,
    kGfxClientSingleThreaded = 2,
};
void SetGfxClientMode(GfxClientMode mode);
GfxClientMode GetGfxClientMode();

// Flags of the device creation: start a render thread, or no client at all.
enum GfxCreationFlags : uint32_t
{
    kGfxCreateThreaded = 1,
    kGfxCreateDirect = 4,
};
// The flags the options, the machine and the renderer decide on; only Metal may sit behind a client.
uint32_t DecideGfxCreationFlags(GfxDeviceRenderer renderer);

// Makes the threaded device client over the renderer's concrete device; null when there is no concrete
// device or the render thread cannot start. The threaded client's module registers it.
using GfxDeviceClientFactory = GfxDevice* (*)(GfxDeviceRenderer renderer);
void RegisterGfxDeviceClientFactory(GfxDeviceClientFactory factory);

// Creates and installs the main device for the shell's API; null when there is no renderer for it or
// the device fails to start. Caller flags are 0 from the player.
GfxDevice* CreateGfxDevice(uint32_t callerFlags);
void DestroyGfxDevice();
bool HasGfxDevice();

// The main-thread device.
GfxDevice* GfxDeviceInstance();
// The concrete device that executes commands: the registered one, else the main device.
GfxDevice* ExecutingGfxDeviceInstance();
void RegisterExecutingDevice(GfxDevice* device);
void SetExecutingDeviceThread();
// True without a registered executing device, or on its thread.
bool IsExecutingDeviceThread();
void DestroyExecutingDevice();
void SyncMainDeviceAsyncWork();
// What the frame renderer does after all displays of a frame are drawn.
void EndRenderedFrameHousekeeping(GfxDevice& device);
