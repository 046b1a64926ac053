#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Graphics/Renderer/EnlightenSceneMapping.h"
#include "Runtime/Graphics/Renderer/GISettings.h"
#include "Runtime/Graphics/Renderer/SharedLightmapSettingsData.h"
#include "Runtime/Graphics/Texture2D.h"

// One baked lightmap: its colour texture and its indirect (directional) texture.
struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;

    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Lightmap, "m_Lightmap");
        transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
    }
};

// The scene's light-probe object, of a class this engine does not build yet: kept as a stored reference.
struct LightProbesReference
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return "PPtr<LightProbes>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, instanceID);
    }
};

// How indices stored elsewhere follow a removal: every index from first on (below the special values) moves
// by delta. kNoShift's first lies above every index.
struct LightmapIndexShift
{
    static constexpr uint32_t kNoShiftFirst = 0xFFFFFFFFu;

    uint32_t first = kNoShiftFirst;
    int32_t delta = 0;

    friend bool operator==(const LightmapIndexShift&, const LightmapIndexShift&) = default;
};

// The per-scene manager of the baked lightmaps of the loaded scenes, the light probes, the global
// illumination settings and the realtime GI scene mapping. The active scene's manager gathers the lightmaps
// and realtime systems of scenes loaded beside it, shifting the lightmap indices of their renderers, and
// gives them back when those scenes unload. What the render loops bind lives in the shared data, which a
// frame may hold while the manager changes: every change works on a private copy. Main thread.
class LightmapSettings : public LevelGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(LightmapSettings)

public:
    static constexpr int32_t kClassID = 157;
    static constexpr int kFieldVersion = 7;
    // Lightmap indices 0xFFFE and 0xFFFF stay free for their special meanings.
    static constexpr int32_t kMaxLightmaps = 65533;
    static constexpr uint16_t kFirstSpecialIndex = 0xFFFE;
    static constexpr int32_t kDefaultRuntimeCPUUsage = 25;

    LightmapSettings(MemLabel label, ObjectCreationMode creationMode);
    ~LightmapSettings() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void ResetToDefaults() override;

    EnlightenSceneMapping& GetSceneMapping() { return m_EnlightenSceneMapping; }
    const EnlightenSceneMapping& GetSceneMapping() const { return m_EnlightenSceneMapping; }
    const GISettings& GetGISettings() const { return m_GISettings; }
    GISettings& GetGISettings() { return m_GISettings; }
    const dynamic_array<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    const dynamic_array<EnlightenSceneRange>& GetLightmapSceneRanges() const { return m_LightmapSceneRanges; }
    int32_t GetLightmapsMode() const { return m_SharedData->m_LightmapsMode; }
    void SetLightmapsMode(int32_t mode);
    int32_t GetLightProbesID() const { return m_LightProbes.instanceID; }

    // The shared data with one more reference, which the holder drops (kMemDefault) when its frame is done.
    SharedLightmapSettingsData* AcquireSharedData();
    // Decodes the first lightmap's HDR encoding; the plain decode without lightmaps.
    Vector4f GetLightmapDecodeValues() const;
    Vector4f GetRealtimeLightmapDecodeValues() const;
    // The realtime GI's lightmap textures, replacing those before.
    void SetRealtimeLightmapTextureIDs(const RealtimeLightmapTextureIDs* textures, size_t count);
    void RebuildLightmapTextureIDs();
    // A texture's device texture, or the built-in black texture's for none.
    static TextureID TextureIDOrBlack(const Texture2D* texture);

    // Adds the scene's lightmaps behind those held. False, with the error and nothing changed, when the
    // limit would be passed or the list cannot grow; an empty list changes nothing and answers true.
    bool AppendLightmaps(int32_t sceneHandle, const dynamic_array<LightmapData>& lightmaps);
    static bool CanAppendLightmaps(size_t held, size_t added);
    // Removes the scene's lightmaps; the shift for the indices of the lightmaps that followed them.
    LightmapIndexShift RemoveSceneLightmaps(int32_t sceneHandle);

    // The scene events, on the active manager. loadedObjects are the objects the load brought.
    static void OnSceneLoaded(int32_t sceneHandle, std::span<Object* const> loadedObjects, int loadMode);
    static void OnSceneUnloaded(int32_t sceneHandle);
    // The new scene's manager takes over the lightmaps and realtime systems the previous one gathered.
    static void OnActiveSceneChanged(LightmapSettings* previous, LightmapSettings* current);

    int32_t m_RuntimeCPUUsage = kDefaultRuntimeCPUUsage;

private:
    static void InitializeClass();
    static void CleanupClass();
    void UnshareSharedData();
    void MergeLoadedScene(int32_t sceneHandle, std::span<Object* const> loadedObjects);
    void TakeOverFrom(LightmapSettings& previous);
    // Brings data stored by older versions to the current meaning.
    void UpgradeStoredData(SafeReadTransfer& transfer);

    SharedLightmapSettingsData* m_SharedData;
    LightProbesReference m_LightProbes;
    dynamic_array<LightmapData> m_Lightmaps;
    // The slice of the lightmaps each loaded scene owns; kept in memory only.
    dynamic_array<EnlightenSceneRange> m_LightmapSceneRanges;
    GISettings m_GISettings;
    EnlightenSceneMapping m_EnlightenSceneMapping;
};

// The active scene's lightmap settings, or null.
LightmapSettings* LightmapSettingsInstance();
// The active lightmap settings' GI settings, or null without them.
const GISettings* GetGISettings();
