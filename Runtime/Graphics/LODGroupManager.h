#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"

// Cameras are the camera module's; the manager keeps them as identities only.
class Camera;

// What a camera receives for one manager: one LOD mask and one fade per group record.
struct LODDataArray
{
    const uint8_t* masks = nullptr;
    const float* fades = nullptr;
    uint32_t count = 0;
};

// The level-of-detail state of the scene's LOD groups for every camera that renders recently. Group
// record 0 is reserved for renderers in no group, and its mask and fade stay 0; nothing here adds
// further groups, so a camera's arrays have that one entry. Takes no locks: its callers (culling
// set-up, camera destruction, quality changes) use it from one thread at a time.
class LODGroupManager
{
public:
    using Clock = double (*)();

    static constexpr float kStateLifetime = 0.5f;
    // A camera's entries are recomputed at most once in this many seconds.
    static constexpr float kRefreshInterval = 0.001f;

    // The clock is the monotonic one in the product; tests hand in their own.
    explicit LODGroupManager(uint32_t managerIndex, Clock clock);
    ~LODGroupManager();
    LODGroupManager(const LODGroupManager&) = delete;
    LODGroupManager& operator=(const LODGroupManager&) = delete;

    uint32_t GetManagerIndex() const { return m_ManagerIndex; }
    uint32_t GetGroupRecordCount() const { return m_GroupRecordCount; }

    void SetLODBias(float bias) { m_LODBias = bias; }
    float GetLODBias() const { return m_LODBias; }
    void SetMaximumLODLevel(int32_t level) { m_MaximumLODLevel = level; }
    int32_t GetMaximumLODLevel() const { return m_MaximumLODLevel; }

    // The camera's arrays, made on its first update; an empty result when they cannot be allocated.
    LODDataArray UpdateCameraLODState(const Camera& camera);
    void ForgetStaleCameraLODStates();
    void RemoveCameraLODState(const Camera& camera);
    uint32_t GetCameraStateCount() const { return static_cast<uint32_t>(m_CameraStates.size()); }

private:
    struct CameraLODState
    {
        const Camera* camera;
        double lastRefreshTime;
        uint8_t* masks;
        float* fades;
    };

    CameraLODState* CreateCameraLODState(const Camera& camera);
    void DestroyCameraStateAt(size_t index);

    uint32_t m_ManagerIndex;
    Clock m_Clock;
    // Only the reserved record exists: its entries are the all-zero ones every state starts with.
    uint32_t m_GroupRecordCount = 1;
    float m_LODBias = 1.0f;
    int32_t m_MaximumLODLevel = 0;
    float m_StateLifetime = kStateLifetime;
    dynamic_array<CameraLODState*> m_CameraStates;
};

// The built-in manager, made by the graphics module's registration and freed by its clean-up; null
// outside them.
void CreateLODGroupManager();
void DestroyLODGroupManager();
LODGroupManager* GetLODGroupManager();

// Sizes the list to the LOD-manager index allocator's slot count (its reserved slot included), new
// entries null, with the built-in manager in entry 0. No optional rendering module adds managers here,
// so builtinOnly changes nothing yet.
void CollectLODGroupManagers(dynamic_array<LODGroupManager*>& managers, bool builtinOnly);

// The LOD fade a renderer's shader data gets when its scene node is in a LOD group with a non-zero
// renderer mask. With two bits set in the renderer mask the result is never 0 and never 0.5, so the
// shader can tell a fading pair from a steady level.
float ComputeLODFadeValue(uint8_t currentMask, uint8_t rendererMask, float fade);
