#pragma once
#include <cstdint>

#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Shadows/ShadowCasterRecord.h"
#include "Runtime/Camera/Shadows/ShadowCullingData.h"
#include "Runtime/Camera/Shadows/ShadowProjection.h"
#include "Runtime/Camera/Shadows/ShadowSplit.h"
#include "Runtime/Camera/Shadows/ShadowSplitDistances.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/SharedObjectFreeList.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"

// The render-texture formats a shadow map is stored in.
enum ShadowMapFormat : int32_t
{
    kShadowMapFormatRGBA32 = 0,
    kShadowMapFormatDepth = 1,
    // Depth with hardware comparison.
    kShadowMapFormatShadowMap = 3,
    kShadowMapFormatRGFloat = 12,
    kShadowMapFormatRFloat = 14,
    kShadowMapFormatRHalf = 15,
};

// What a shadow map job header holds besides its arrays, so that a reused header starts again from a
// new one's values.
struct ShadowMapJobValues
{
    static constexpr int kCubeFaceCount = 6;

    SharedLightData* light = nullptr;
    const MinMaxAABB* receiverBounds = nullptr;
    ShadowProjection projectionMode = kShadowProjectionCloseFit;
    int32_t width = 0;
    int32_t height = 0;
    bool cube = false;
    int32_t resolutionShift = 0;
    int32_t customResolution = 0;
    float nearPlaneOffset = 0.0f;
    ShadowMapFormat format = kShadowMapFormatShadowMap;
    // Stable fit only: the camera's shadow-range projection and its camera-to-world matrix.
    Matrix4x4f stableFitProjection{};
    Matrix4x4f stableFitCameraToWorld{};
    // Empty until the setup job grows it.
    MinMaxAABB casterBounds;
    // A copy, so that the jobs never read the culling output's own.
    ShadowCullingData cameraShadowData;
    LightType lightType = kLightSpot;
    // An area light's area range.
    float range = 0.0f;
    int32_t shadowType = 0;
    float bias = 0.0f;
    float normalBias = 0.0f;
    Vector3f lightPosition = Vector3f(0.0f, 0.0f, 0.0f);
    // The light's forward axis.
    Vector3f lightDirection = Vector3f(0.0f, 0.0f, 1.0f);
    Matrix4x4f worldToShadow[kMaxShadowCascades] = {};
    JobGroupHandle setupFence;
    ShadowSplit splits[kMaxShadowCascades];
    // Centre and squared radius of each split's sphere.
    Vector4f splitSpheres[kMaxShadowCascades];
    float splitDistances[kMaxShadowCascades + 1] = {};
    float splitFractions[kMaxShadowCascades + 1] = {};
    int32_t atlasColumns = 0;
    int32_t atlasRows = 0;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t cascadeCount = 1;
    // Point light only.
    Matrix4x4f cubeFaceViews[kCubeFaceCount] = {};
    Matrix4x4f cubeFaceProjections[kCubeFaceCount] = {};
    // The negated direction each face looks along.
    Vector3f cubeFaceAxes[kCubeFaceCount] = {};
    // Spot light only.
    Matrix4x4f spotView{};
    Matrix4x4f spotProjection{};
    // The active graphics tier's `useCascadedShadowMaps`.
    bool cascadedTier = false;
    bool buildHasShadows = false;
    bool buildHasSoftShadows = false;
    bool reversedDepth = false;
    // The quality level's `shadows`: 0 none, 1 hard only, 2 all.
    int32_t qualityShadows = 0;
    float shadowDistance = 0.0f;
};

// One light's shadow work for one camera render: built on the main thread, filled by the light's setup job
// on a worker, then read by the shadow rendering once the setup fence completes. Reference counted; the
// last to drop it gives it back to the headers' free list, its arrays and caster pages kept.
class ShadowMapJobHeader : public GfxDeviceAsyncCommand::Arg, public ShadowMapJobValues
{
public:
    // A count of 1 and a reference on the light; the receiver bounds stay the caller's and must outlive
    // the setup job. Null when memory runs out.
    static ShadowMapJobHeader* Create(SharedLightData& light, const MinMaxAABB& receiverBounds,
                                      const ShadowCullingData& cameraShadowData);

    dynamic_array<ShadowCasterRecord> casterRecords{kMemRenderer};
    dynamic_array<ShadowDrawItem> drawItems{kMemRenderer};
    RenderNodeQueue casterNodes{kMemRenderer};

protected:
    ShadowMapJobHeader() = default;
    // Drops the light's reference with the light's own label.
    ~ShadowMapJobHeader() override;
    // Drops the light's and the caster nodes' references and goes back to the free list.
    void LastReferenceDropped(MemLabel label) override;

private:
    friend class SharedObjectFreeList<ShadowMapJobHeader>;
};
