#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Camera/Culling/CameraCullingParameters.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/Shadows/ShadowCullingData.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Jobs/JobFenceList.h"
#include "Runtime/Core/Jobs/JobRange.h"
#include "Runtime/Graphics/Renderer/RendererSources.h"

class BaseRenderer;
class Camera;
class Shader;
class SharedRendererScene;
struct CameraCullingOutput;

// What a cull is asked for; built on the stack by the entry points.
struct CullingRequest
{
    enum Flags : uint32_t
    {
        // Cull even when the camera or its game object is disabled.
        kForce = 1 << 0,
        kOcclusion = 1 << 1,
        kCullLights = 1 << 2,
        kStereoLights = 1 << 3,
    };
    Camera* camera = nullptr;
    // Overrides the camera's own replacement when set; the tag is a shader tag id, -1 for none.
    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
    uint32_t flags = 0;
};

// The range jobs of one renderer source: each keeps the visible indices of its range from the range's
// own start; the combine step closes the gaps in range order.
struct SourceVisibilityJobs
{
    CameraCullingOutput* output = nullptr;
    int source = 0;
    int jobCount = 0;
    JobRange ranges[kMaxJobRanges] = {};
    size_t kept[kMaxJobRanges] = {};
};

// The result of one cull, alive for that cull and one render. Destruction waits for every job that
// writes into it. Main thread.
struct CameraCullingOutput
{
    CameraCullingOutput() = default;
    ~CameraCullingOutput();
    CameraCullingOutput(const CameraCullingOutput&) = delete;
    CameraCullingOutput& operator=(const CameraCullingOutput&) = delete;

    void WaitForJobs();
    // Builds the render snapshot on the first call; later calls return the same one, whatever changed.
    // The output keeps its own reference; null only when memory runs out.
    SharedRendererScene* GetOrCreateSharedScene();

    JobFenceHolder visibilityFence;
    VisibleIndexList visibleIndices[kRendererSourceCount];
    CameraCullingParameters parameters;
    RendererSource sources[kRendererSourceCount];
    SourceVisibilityJobs visibilityJobs[kRendererSourceCount];
    JobGroupHandle callbackListsFence;
    // Visible renderers whose scene item asks for OnWillRenderObject, and per renderer type those of
    // types with visible-renderer callbacks.
    dynamic_array<BaseRenderer*> willRenderObject{kMemTempJobAlloc};
    dynamic_array<BaseRenderer*> typeVisibleLists[EngineCallbacks::kRendererTypeListCount];
    // Filled when the request culls lights.
    VisibleLightList visibleLights;
    ShadowCullingData shadowCullData;
    // One per visible light with a shadow index, in that order.
    dynamic_array<ShadowedLightRecord> shadowedLights{kMemTempJobAlloc};
    // The replacement this cull's render draws with: null and -1 for the materials' own shaders.
    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
    bool isCulled = false;
    // The camera's rendering path at the cull (RenderingPath's values).
    int32_t renderingPath = 1;
    SharedRendererScene* sharedScene = nullptr;
};

// Schedules the visibility jobs over the parameters' sources (at least 256 items a job) into the
// output's visibility fence; the index lists get an exact capacity from the sources' counts. False, with
// nothing scheduled, when an index list cannot be allocated.
bool ScheduleVisibilityJobs(CameraCullingOutput& output);
// After the visibility jobs, one job gathers the renderers of the per-type and OnWillRenderObject lists
// into the output's callback-lists fence.
void ScheduleCallbackListJob(CameraCullingOutput& output);
