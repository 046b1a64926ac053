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

// The result of one cull, alive for that cull and one render, or kept for the next cull after a Clear.
// Destruction waits for every job that writes into it. Main thread.
struct CameraCullingOutput
{
    CameraCullingOutput();
    ~CameraCullingOutput();
    CameraCullingOutput(const CameraCullingOutput&) = delete;
    CameraCullingOutput& operator=(const CameraCullingOutput&) = delete;

    void WaitForJobs();
    // Waits for the jobs and drops what the cull and render referred to, leaving the output as a new
    // one but for the memory of its arrays and index lists, for the next cull.
    void Clear();
    // An empty index list with room for count indices: one the output kept, else a new one under
    // "Culling" (null indices when memory runs out).
    VisibleIndexList TakeIndexList(size_t count);
    // Keeps the list's memory for a later TakeIndexList and leaves the list empty.
    void GiveBackIndexList(VisibleIndexList& list);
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
    dynamic_array<BaseRenderer*> willRenderObject{kMemCulling};
    dynamic_array<BaseRenderer*> typeVisibleLists[EngineCallbacks::kRendererTypeListCount];
    // Filled when the request culls lights.
    VisibleLightList visibleLights;
    ShadowCullingData shadowCullData;
    // One per visible light with a shadow index, in that order.
    dynamic_array<ShadowedLightRecord> shadowedLights{kMemCulling};
    // The replacement this cull's render draws with: null and -1 for the materials' own shaders.
    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
    bool isCulled = false;
    // The camera's rendering path at the cull (RenderingPath's values).
    int32_t renderingPath = 1;
    SharedRendererScene* sharedScene = nullptr;
    // Index lists given back, for the next ones taken.
    dynamic_array<VisibleIndexList> spareIndexLists{kMemCulling};
};

// Schedules the visibility jobs over the parameters' sources (at least 256 items a job) into the
// output's visibility fence; each index list keeps or gets room for its source's count. False, with
// nothing scheduled, when an index list cannot be allocated.
bool ScheduleVisibilityJobs(CameraCullingOutput& output);
// After the visibility jobs, one job gathers the renderers of the per-type and OnWillRenderObject lists
// into the output's callback-lists fence.
void ScheduleCallbackListJob(CameraCullingOutput& output);
