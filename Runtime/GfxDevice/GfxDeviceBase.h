#pragma once
#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GfxBufferLists.h"
#include "Runtime/GfxDevice/GfxDefaultChannelBuffers.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDynamicBatch.h"
#include "Runtime/GfxDevice/GfxFrameStats.h"
#include "Runtime/GfxDevice/GfxGeometryJobTable.h"
#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/GfxDevice/GfxRasterOffsets.h"
#include "Runtime/GfxDevice/GfxRenderTargetSelectors.h"
#include "Runtime/GfxDevice/GfxSurfaceRecords.h"

// Every operation of the list by its position, for what is kept per operation.
enum class GfxDeviceOperation : uint32_t
{
#define GFX_DEVICE_OPERATION(Return, Name, ...) Name,
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_DEVICE_OPERATION
};
constexpr uint32_t kGfxDeviceOperationCount = 0
#define GFX_DEVICE_OPERATION(...) +1
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_DEVICE_OPERATION
    ;

// An operation's default body reads none of its arguments, so it is done with their bulk data at once.
template <class... Arguments> void IgnoreArguments(const Arguments&... arguments)
{
    ReleaseBulkArguments(arguments...);
}

// The default column of GfxDeviceOperations.def as GfxDeviceBase's members: pure operations stay pure, the
// shared ones are GfxDeviceBase's own (declared here, written in its sources), the rest have their
// documented answer or their failure here.
#define GFX_SHARED_DEFAULT_Pure(Return, Name, Parameters, Arguments, Qualifier, Value)
#define GFX_SHARED_DEFAULT_Shared(Return, Name, Parameters, Arguments, Qualifier, Value)                               \
    Return Name Parameters Qualifier override;
#define GFX_SHARED_DEFAULT_Nothing(Return, Name, Parameters, Arguments, Qualifier, Value)                              \
    Return Name Parameters Qualifier override                                                                          \
    {                                                                                                                  \
        IgnoreArguments Arguments;                                                                                     \
    }
#define GFX_SHARED_DEFAULT_Answers(Return, Name, Parameters, Arguments, Qualifier, Value)                              \
    Return Name Parameters Qualifier override                                                                          \
    {                                                                                                                  \
        IgnoreArguments Arguments;                                                                                     \
        return Value;                                                                                                  \
    }
#define GFX_SHARED_DEFAULT_Unsupported(Return, Name, Parameters, Arguments, Qualifier, Value)                          \
    Return Name Parameters Qualifier override                                                                          \
    {                                                                                                                  \
        IgnoreArguments Arguments;                                                                                     \
        ReportUnsupportedOperation(GfxDeviceOperation::Name, #Name);                                                   \
        return Value;                                                                                                  \
    }

// The shared implementation of the device interface, from which both backends, the threaded client and
// the tests' devices derive: the state every device carries and the base behaviour of the operations the
// list marks as shared.
class GfxDeviceBase : public GfxDevice
{
public:
    explicit GfxDeviceBase(GfxDeviceRenderer renderer);
    ~GfxDeviceBase() override;

    // The other forms of two of the interface's answers, for the devices' own code.
    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParams; }
    const GfxDeviceStats& GetFrameStats() const { return m_FrameStats.current; }
    void AddShadowCasterDraws(int32_t count) { m_FrameStats.current.shadowCasters += count; }
    int GetActiveMipLevel() const { return m_Selectors.mipLevel; }
    int GetActiveCubeFace() const { return m_Selectors.cubeFace; }
    int GetActiveDepthSlice() const { return m_Selectors.depthSlice; }

    // Moves the buffer to the front of the list of its target.
    void LinkBuffer(GfxBuffer* buffer) { m_BufferLists.Link(buffer); }
    void UnlinkBuffer(GfxBuffer* buffer) { m_BufferLists.Unlink(buffer); }
    // The buffers of a target, most recently linked first.
    std::vector<GfxBuffer*> LinkedBuffers(GfxBufferTarget target) const { return m_BufferLists.Linked(target); }
    // A vertex buffer of at least vertexCount 8-byte vertices for channels a mesh lacks: kind 1 for
    // normals and tangents, kind 0 for the rest. Grows in powers of two.
    GfxBuffer* GetDefaultVertexChannelBuffer(int32_t kind, int32_t vertexCount)
    {
        return m_DefaultChannelBuffers.Get(*this, kind, vertexCount);
    }
    // Ends the geometry jobs and deletes the dynamic and default vertex-channel buffers through this device.
    void DestroyCommonResources();

    bool IsProjectionFlipped() const { return m_Matrices.IsProjectionFlipped(); }
    bool IsInvertedCulling() const { return m_InvertedCulling; }
    int32_t GetForcedCullMode() const { return m_ForcedCullMode; }
    int32_t GetStencilReferenceBits() const { return m_RasterOffsets.stencilReferenceBits; }
    float GetDepthBiasUnitsOffset() const { return m_RasterOffsets.depthBiasUnits; }
    float GetDepthBiasFactorOffset() const { return m_RasterOffsets.depthBiasFactor; }
    uint32_t GetTransformDirtyFlags() const { return m_Matrices.GetDirtyFlags(); }
    bool IsDynamicBatchOpen() const { return m_DynamicBatch.IsOpen(); }
    // The job fences SyncAsyncWork completes.
    void AddPendingAsyncFence(const JobGroupHandle& fence) { m_PendingAsyncFences.push_back(fence); }

    const GfxDeviceStats& GetSavedFrameStats() const { return m_FrameStats.saved; }

    double GetFrameTimingStart() const { return m_FrameStats.GetTimingStart(); }

protected:
    // The failure of an operation this device does not do, named in the log once per device.
    void ReportUnsupportedOperation(GfxDeviceOperation operation, const char* name) const;

    BuiltinShaderParamValues m_BuiltinParams;
    GfxFrameStats m_FrameStats;
    // A client keeps the fence ids of the jobs its render thread runs.
    GfxGeometryJobTable m_GeometryJobs;
    bool m_InsideFrame = false;
    bool m_IsThreadable = false;
    bool m_InvertedCulling = false;
    int32_t m_ForcedCullMode = -1;
    GfxSurfaceRecords m_Surfaces;

private:
    GfxMatrixState m_Matrices;

    GfxDeviceRenderer m_Renderer;
    GfxRenderTargetSelectors m_Selectors;
    int32_t m_StereoEye = 0;
    int32_t m_SinglePassStereoMode = 0;
    GfxRasterOffsets m_RasterOffsets;
    int32_t m_MaxBufferedFrames = 0;
    std::vector<JobGroupHandle> m_PendingAsyncFences;
    GfxBufferLists m_BufferLists;
    GfxDefaultChannelBuffers m_DefaultChannelBuffers;
    GfxDynamicBatch m_DynamicBatch;

    std::atomic<DynamicVBO*> m_DynamicVBO{nullptr};
    std::unique_ptr<ImmediateModeData> m_Immediate;
    mutable std::bitset<kGfxDeviceOperationCount> m_ReportedUnsupported;

public:
    // The list's operations with a default of the shared implementation.
#define GFX_DEVICE_OPERATION(Return, Name, Parameters, Arguments, Qualifier, Command, Stream, Publish, Reply, Default, \
                             Value)                                                                                    \
    GFX_SHARED_DEFAULT_##Default(Return, Name, Parameters, Arguments, GFX_OPERATION_QUALIFIER_##Qualifier, Value)
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_DEVICE_OPERATION
};
