#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Platform/Enlighten/GeoGuid.h"
#include "Platform/Enlighten/UpdateManagerProperties.h"
#include "Runtime/Camera/LightProbes/LightProbes.h"
#include "Runtime/GI/Enlighten/GIAtlasTextures.h"
#include "Runtime/GI/Enlighten/GIDataStore.h"
#include "Runtime/GI/GIHashSet.h"
#include "Runtime/GI/GISolverLight.h"
#include "Runtime/Graphics/Renderer/GlobalIlluminationInterface.h"
#include "Runtime/Transfer/Hash128.h"

class HLRTManager;
namespace Enlighten
{
class BaseSystem;
class BaseProbeSet;
struct RadSystemSolutionSpace;
} // namespace Enlighten
class Light;
class Texture2D;
class TessalyScene;

// Keeps the realtime GI of the loaded scenes alive: owns the solver's update manager, gives it the
// worker properties of the active lightmap settings and runs one solver update per frame, and publishes
// the solver's output to the lightmap settings. Main thread; the solver runs on its own threads.
class EnlightenRuntimeManager : public GlobalIlluminationInterface
{
public:
    explicit EnlightenRuntimeManager(int processorCount);
    ~EnlightenRuntimeManager() override;
    EnlightenRuntimeManager(const EnlightenRuntimeManager&) = delete;
    EnlightenRuntimeManager& operator=(const EnlightenRuntimeManager&) = delete;

    // The renderer's system (by the scene mapping) is asked for new albedo and emission; false when
    // the renderer belongs to none.
    bool RequestRendererAlbedoUpdate(int32_t rendererInstanceID);
    // The scene's GI data lives in the folder "GI" beside the scene file, under the scene's name.
    void LoadSceneGI(const TessalyScene& scene);
    // Makes the solver match the active lightmap settings, with data from the folder; the solver is made
    // by the first load that wants systems or probe sets.
    void LoadGIData(const std::string& path);
    // The frame's step: nothing while realtime GI is off or the solver is busy with the last frame's.
    void Update();
    // Every registered system has been solved since it was added, and its output uploaded.
    bool AreOutputsReady() const;

    // Asks for the albedo and emission of every system the solver holds.
    void RequestAllAlbedoUpdates();

    // Albedo and emission. The requested systems are drawn with their meta pass and their colours
    // computed (false without a graphics device); the issued ones are handed to the solver.
    void ProcessAlbedoRequests();
    bool ComputeSystemAlbedo(const Hash128& guid, bool withEmission, bool dynamicEmission);
    bool IssueAlbedoUpdate(const Hash128& guid);
    // The fast path of an emissive colour (gamma space) changing alone: the renderer's material's
    // points in its system take it and the system is issued; 0 for a renderer of no system.
    int32_t SetRendererEmission(int32_t rendererInstanceID, const ColorRGBAf& colour);
    bool SetSystemEmissiveColour(const Hash128& material, GISystemData* data, const ColorRGBAf& colour);
    const std::vector<Hash128>& GetAlbedoIssues() const { return m_AlbedoIssues; }
    // Frames that issued albedo updates.
    int32_t GetAlbedoIssueCount() const { return m_AlbedoIssueCount; }

    // GlobalIlluminationInterface: an emission change takes the fast path.
    void UpdateRendererEmission(Renderer& renderer, const ColorRGBAf& emission) override;
    void SceneLoaded(int32_t sceneHandle) override;
    void RealtimeSystemsChanged() override;
    bool AreSystemsUpToDate() const override { return AreOutputsReady(); }
    bool HasGIVisualiser() const override;
    void UpdateGIVisualiser() override;

    // Null until a load of a scene with GI data.
    HLRTManager* GetUpdateManager() const { return m_UpdateManager; }
    int GetWorkerCount() const { return m_WorkerCount; }
    const Enlighten::UpdateManagerWorkerProperties& GetWorkerProperties() const { return m_WorkerProperties; }
    const std::vector<Hash128>& GetAlbedoRequests() const { return m_AlbedoRequests; }
    const Hash128& GetEnvironmentHash() const { return m_EnvironmentHash; }
    const std::string& GetDataPath() const { return m_DataPath; }
    GIDataStore& GetDataStore() { return m_Data; }
    // {system hash, GUID} of the systems added to the solver.
    GIHashSet<GIHashKeyGuid>& GetRegisteredSystems() { return m_RegisteredSystems; }
    GIHashSet<GIHashKeyGuid>& GetRegisteredProbeSets() { return m_RegisteredProbeSets; }
    // The coefficients the solver writes for the light probes, one set per probe.
    const LightProbesRealtimeData& GetProbeOutput() const { return m_ProbeOutput; }
    uint64_t GetUpdateCount() const { return m_UpdateCount; }
    // Frames whose update uploaded atlas textures.
    uint64_t GetTextureUploadCount() const { return m_TextureUploadCount; }
    const GIAtlasTextures& GetAtlasTextures() const { return m_AtlasTextures; }
    void SetForceRealtime(bool force) { m_ForceRealtime = force; }
    // Each frame then solves every system once and uploads the result before it returns, busy or not.
    void SetSynchronousUpdate(bool synchronous) { m_SynchronousUpdate = synchronous; }

    // Faces of the environment cube are this many texels square.
    static constexpr int kEnvironmentResolution = 8;
    // The GUID the solver knows the environment by.
    static constexpr Geo::GeoGuid kEnvironmentGuid{0, 8};

    // The lights the solver was last told of, by content hash.
    GIHashSet<GIHashKeyInstance>& GetLights() { return m_Lights; }
    // Created on first use.
    const float* GetLightFalloffTable();

    // Debug textures of one system (by GUID) and GI texture type: 0 and 3 the irradiance output, 4 the
    // directionality output, 7 the lit input points; other types give none.
    struct DebugPoint
    {
        // Bit 24 set with the point's index in the low 24 bits.
        int32_t m_Identifier;
        // The point's solved lighting and 1.
        float m_Value[4];
    };
    bool GetDebugTextureSize(const Hash128& guid, int32_t type, int32_t& width, int32_t& height);
    // Waits for the solver to copy the system's lighting.
    bool CollectDebugPoints(const Hash128& guid, std::vector<DebugPoint>& points);
    // The input points' colours, in point order, the rest of the pixels 0; type 7 only.
    bool FillDebugTexture(const Hash128& guid, int32_t type, uint32_t* pixels, size_t pixelCount);
    // A new texture the caller owns, or null; a terrain split into chunks shows every chunk's system.
    Texture2D* BuildDebugTexture(const Hash128& guid, int32_t type);
    // Changes whenever the textures of that type would.
    Hash128 DebugTextureKey(const Hash128& guid, int32_t type) const;

    // The GI data folder of a scene file: Levels/Forest.tessaly → Levels/GI/Forest.
    static std::string SceneGIDataPath(const std::string& scenePath);

private:
    void RecreateUpdateManager();
    void SyncWorkerProperties(bool force);
    void PublishRealtimeLightmaps();
    // Adds the wanted systems that have data to the solver and removes the others it holds; the removed
    // ones are destroyed (and with unload their data freed) after a flush.
    void SyncSystems(std::span<const Hash128> wanted, bool unload);
    // The same for probe sets, placed at their probe set's offset among the light probes; a probe set
    // the light probes do not list is skipped.
    void SyncProbeSets(std::span<const Hash128> wanted, bool unload);
    void RegisterLoaded();
    // Binds the system's two outputs to its atlas's textures and hands the solver the space they make.
    void AttachSolutionSpace(const Hash128& hash, const Hash128& guid, const GISystemData& data);
    // With the solver idle: uploads the textures its finished updates wrote, then releases the atlas
    // records no system refers to; a probe set's new output is announced as changed lighting data.
    void UploadFinishedOutputs();
    GISystemData* FindSystemDataByGuid(const Hash128& guid);
    // The albedo and emissive buffers the solver holds are rewritten only after this.
    void WaitForSolverReads();
    void IssueAlbedoUpdates();
    // Each chunk system's texture, tileWidth x tileHeight, at its tile of the terrain's image.
    bool FillTerrainDebugTexture(const Hash128& guid, int32_t type, int32_t chunksX, int32_t chunksY, int32_t tileWidth,
                                 int32_t tileHeight, std::vector<uint32_t>& image);
    // Zeroed coefficients for that many probes; the solver's probe sets are taken out first.
    void ResizeProbeOutput(size_t probeCount);
    // Sends the solver the removal of every light that changed or went and every new light.
    void SyncLights();
    bool SendLightToSolver(const Light& light, const Hash128& hash);
    // Sends the environment when its content hash changed: removed when realtime environment lighting
    // does not apply or the cube cannot be made.
    void SyncEnvironment();
    bool IsRealtimeEnabled() const;

    std::vector<Hash128> m_AlbedoRequests;
    std::vector<Hash128> m_AlbedoIssues;
    int32_t m_AlbedoIssueCount = 0;
    GIDataStore m_Data;
    GIHashSet<GIHashKeyGuid> m_RegisteredSystems;
    std::map<Hash128, Enlighten::BaseSystem*, GIDataStore::HashOrder> m_SystemsByGuid;
    // What a registered system writes into, by GUID.
    struct SystemOutput
    {
        Enlighten::RadSystemSolutionSpace* m_Space = nullptr;
        GIAtlasTextureRecord* m_Record = nullptr;
        int32_t m_BoundOutputs = 0;
    };
    std::map<Hash128, SystemOutput, GIDataStore::HashOrder> m_SystemOutputs;
    GIAtlasTextures m_AtlasTextures;
    GIHashSet<GIHashKeyGuid> m_RegisteredProbeSets;
    std::map<Hash128, Enlighten::BaseProbeSet*, GIDataStore::HashOrder> m_ProbeSetsByGuid;
    LightProbesRealtimeData m_ProbeOutput;
    int m_WorkerCount = 1;
    HLRTManager* m_UpdateManager = nullptr;
    Enlighten::UpdateManagerWorkerProperties m_WorkerProperties;
    GIHashSet<GIHashKeyInstance> m_Lights;
    std::unique_ptr<float[]> m_LightFalloffTable;
    std::unique_ptr<float[]> m_EnvironmentBuffer;
    Hash128 m_EnvironmentHash;
    std::string m_DataPath;
    bool m_ForceRealtime = false;
    bool m_SynchronousUpdate = false;
    uint64_t m_UpdateCount = 0;
    // The solver's finished-update count at which the systems added last have their output.
    uint64_t m_OutputsReadyAtUpdate = 0;
    // The solver's finished-update count whose output was last uploaded.
    uint64_t m_UploadedAtUpdate = 0;
    uint64_t m_TextureUploadCount = 0;
    int m_ProcessorCount;
};
