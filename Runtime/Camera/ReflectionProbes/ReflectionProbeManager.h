#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "Runtime/Camera/ReflectionProbes/ReflectionProbe.h"
#include "Runtime/Camera/ReflectionProbes/ReflectionProbeFrameData.h"
#include "Runtime/Core/Geometry/AABB.h"

class Camera;
class RenderTexture;
class Texture;
class Transform;

// A cached pair of probe render targets, keyed by what makes two probes' targets interchangeable.
struct ReflectionProbeRenderData
{
    uint64_t key[2] = {};
    bool isFree = false;
    RenderTexture* renderTarget = nullptr;
    RenderTexture* workTarget = nullptr;
    bool ownsTextures = true;
};

// One step of a probe update.
struct ReflectionProbeUpdateCommand
{
    enum Kind : int32_t
    {
        kRenderFaces = 0,
        kFirstConvolution = 1,
        kSecondConvolutionAndFinish = 2,
        kCompleteUpdate = 3,
    };
    ReflectionProbe* probe;
    int32_t faceMask;
    Kind kind;
};
static_assert(sizeof(ReflectionProbeUpdateCommand) == 16);

// Keeps the enabled reflection probes, publishes their per-frame data, picks the probes each renderer
// reflects and updates realtime probes with a hidden camera of its own, a step per frame when sliced.
// Main thread only.
class ReflectionProbeManager
{
public:
    static constexpr int32_t kAllFaces = 0x3F;
    static constexpr int32_t kMinResolution = 16;
    static constexpr int32_t kMaxResolution = 2048;

    ReflectionProbeManager();
    ~ReflectionProbeManager();
    ReflectionProbeManager(const ReflectionProbeManager&) = delete;
    ReflectionProbeManager& operator=(const ReflectionProbeManager&) = delete;

    // Enabled probes in registration order. Removing one drops its queued commands and its realtime texture.
    void AddProbe(ReflectionProbe& probe);
    void RemoveProbe(ReflectionProbe& probe);
    bool IsRegistered(const ReflectionProbe& probe) const;
    const std::vector<ReflectionProbe*>& GetProbes() const { return m_Probes; }

    // The render settings' default reflection (a texture instance id) and its intensity; the frame data
    // is rebuilt with them.
    void SetDefaultReflection(int32_t texture, float intensity);
    Texture* GetDefaultTexture() const;
    float GetDefaultIntensity() const { return m_DefaultIntensity; }

    // Queues an update of the probe's realtime result (into the target texture instance id, 0 for its own)
    // and answers the frame it was asked in; a running update continues unless forced.
    int32_t RequestUpdate(ReflectionProbe& probe, int32_t timeSlicing, int32_t targetTexture, bool force);

    // The frame steps, in this order, after the off-screen cameras.
    void QueueEveryFrameProbes();
    void RebuildFrameData();
    void ProcessCommands();

    const ReflectionProbeFrameData& GetFrameData() const { return m_FrameData; }
    size_t GetImmediateCommandCount() const { return m_ImmediateCommands.size(); }
    size_t GetSlicedCommandCount() const { return m_SlicedCommands.size(); }
    const std::vector<ReflectionProbeRenderData*>& GetRenderDataCache() const { return m_RenderDataCache; }
    // The hidden camera probes render through; null before the first render.
    Camera* GetProbeCamera() const;

    // The one or two cube probes a renderer with the sampling bounds reflects; a forced probe index (-1 for
    // none) takes its importance with it. Usage is the renderer's reflection-probe usage (2 blends with the
    // default reflection, 3 takes a single probe).
    static void SelectProbes(const ReflectionProbeFrameData& frame, const AABB& bounds, int32_t forcedIndex,
                             int32_t forcedImportance, int32_t usage, ReflectionProbeBlendInfo& out);
    // The bounds a renderer's probes are weighed by, and the probe its anchor forces (-1 for none).
    void ProbeAnchorBounds(const Transform* anchor, const AABB& rendererBounds, AABB& samplingBounds,
                           int32_t& forcedIndex, int32_t& forcedImportance) const;

    // Free render data records and their textures go; the active scene changed.
    void ReleaseFreeRenderData();

    // While non-zero the skybox leaves the sun out: a probe is being rendered.
    static int32_t GetProbeRenderCount();

private:
    void Queue(const ReflectionProbeUpdateCommand& command);
    void Execute(const ReflectionProbeUpdateCommand& command);
    void RenderFaces(ReflectionProbe& probe, int32_t faceMask);
    void RenderCubeFaces(ReflectionProbe& probe, RenderTexture& target, int32_t faceMask);
    void RenderCard(ReflectionProbe& probe, RenderTexture& target);
    void Convolve(ReflectionProbe& probe, bool second);
    void Finish(ReflectionProbe& probe);
    ReflectionProbeRenderData* AcquireRenderData(ReflectionProbe& probe);
    RenderTexture* CreateProbeTexture(const ReflectionProbe& probe, int32_t resolution, bool mipMaps) const;
    Camera& EnsureProbeCamera();
    void BuildDefaultBlend();

    int32_t m_DefaultTexture = 0;
    float m_DefaultIntensity = 1.0f;
    int32_t m_ProbeCamera = 0;
    std::vector<ReflectionProbe*> m_Probes;
    int32_t m_CachedRealtimeProbesSetting = -1;
    std::vector<ReflectionProbeRenderData*> m_RenderDataCache;
    std::vector<ReflectionProbeUpdateCommand> m_ImmediateCommands;
    std::deque<ReflectionProbeUpdateCommand> m_SlicedCommands;
    ReflectionProbeFrameData m_FrameData;
};

// Null before the render module starts and after it shuts down.
ReflectionProbeManager* ReflectionProbeManagerInstance();
void CreateReflectionProbeManager();
void DestroyReflectionProbeManager();

// The texture a probe reflects: its custom or baked texture, or for a realtime probe the result it
// rendered; null when none resolves (and for an unknown mode, with its error).
Texture* ReflectionProbeTexture(const ReflectionProbe& probe);
Vector3f ProbeBoxExtents(const ReflectionProbe& probe);
Vector3f ProbeBoxCentre(const ReflectionProbe& probe);
// The decode values of a texture of the default reflection (null: the values of a plain texture).
Vector4f DefaultHDRDecode(const Texture* texture, float intensity);
