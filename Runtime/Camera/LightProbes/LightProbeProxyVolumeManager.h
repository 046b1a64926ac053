#pragma once
#include <cstdint>

#include "Runtime/Camera/LightProbes/LightProbeProxyVolume.h"
#include "Runtime/Camera/RenderLoops/PerObjectConstants.h"
#include "Runtime/Core/Containers/DynamicArray.h"

class Texture3D;

// The registered light-probe proxy volumes. Once a frame, in the lighting pass, it refreshes their bounds
// and grids, refills the coefficient textures of those that need it (only with light probes and a device
// that samples float volume textures) and publishes one record per volume, in registration order, which
// the node fill and the loops index. Main thread; the texture fill runs jobs and waits for them.
class LightProbeProxyVolumeManager
{
public:
    LightProbeProxyVolumeManager();
    ~LightProbeProxyVolumeManager();
    LightProbeProxyVolumeManager(const LightProbeProxyVolumeManager&) = delete;
    LightProbeProxyVolumeManager& operator=(const LightProbeProxyVolumeManager&) = delete;

    void AddVolume(LightProbeProxyVolume& volume);
    // The volume's coefficient textures go with it.
    void RemoveVolume(LightProbeProxyVolume& volume);

    void Update();
    const dynamic_array<ProbeVolumeRecord>& Records() const { return m_Records; }
    bool IsEnabled() const { return m_Enabled; }
    // The record index of the volume on the game object, else on the override one (instance ids); -1.
    int16_t FindVolumeIndex(int32_t gameObjectId, int32_t overrideGameObjectId) const;

    // 3D textures, a float four-channel format and shader level 40.
    static bool DeviceSupportsVolumes();

private:
    static void MarkAutomaticVolumesDirty(void* manager);

    void UpdateBounds(LightProbeProxyVolume& volume) const;
    void UpdateResolution(LightProbeProxyVolume& volume) const;
    void PrepareTextures(LightProbeProxyVolume& volume) const;
    void FillTexture(LightProbeProxyVolume& volume) const;
    ProbeVolumeRecord MakeRecord(const LightProbeProxyVolume& volume) const;

    dynamic_array<LightProbeProxyVolume*> m_Volumes;
    dynamic_array<ProbeVolumeRecord> m_Records;
    bool m_Enabled = false;
};

LightProbeProxyVolumeManager* LightProbeProxyVolumeManagerInstance();
void CreateLightProbeProxyVolumeManager();
void DestroyLightProbeProxyVolumeManager();
