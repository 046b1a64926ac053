#include "Runtime/Camera/Shadows/ShadowSetupJob.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/Shadows/CubeFaceOrientation.h"
#include "Runtime/Core/Geometry/BoundingSphere.h"
#include "Runtime/Core/Geometry/Frustum.h"
#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/Core/Geometry/LightHull.h"
#include "Runtime/Core/Geometry/PlaneCulling.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace shadowsetupjobdetail
{
using geometrymath::GetColumn;

constexpr float kCascadeBorderTexels = 10.0f;
constexpr float kEyePullBack = 1.2f;
constexpr float kProjectionNearScale = 0.1f;
constexpr float kProjectionFarScale = 2.3f;
constexpr float kNearPlaneOffsetScale = 10.0f;
constexpr float kStableSphereShift = 0.4f;
constexpr float kDegenerateSplit = 1e-5f;
constexpr float kDegenerateW = 1e-7f;
constexpr float kCubeFaceFieldOfView = 90.0f;
constexpr float kPointLightFarScale = 1.01f;

bool IsEmpty(const MinMaxAABB& box)
{
    return !(box.m_Min.x <= box.m_Max.x && box.m_Min.y <= box.m_Max.y && box.m_Min.z <= box.m_Max.z);
}

void Grow(MinMaxAABB& box, const AABB& bounds)
{
    box.m_Min = geometrymath::Min(box.m_Min, bounds.GetMin());
    box.m_Max = geometrymath::Max(box.m_Max, bounds.GetMax());
}

Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out = a;
    out.MultiplyInPlace(b);
    return out;
}

// Clip space to [0, 1] texture space on every axis.
Matrix4x4f TextureSpaceBias()
{
    Matrix4x4f bias;
    bias.MakeScale(Vector3f(0.5f, 0.5f, 0.5f));
    bias[12] = bias[13] = bias[14] = 0.5f;
    return bias;
}

float LocalLightNearPlane(const SharedLightData& light)
{
    return std::max(light.m_Shadows.m_NearPlane, std::min(0.1f, 0.01f * light.m_Range));
}

void MarkInvalid(ShadowSplit& split)
{
    split.valid = false;
    split.worldToView = Matrix4x4f::identity;
    split.projection.MakeOrthographic(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
}

// Coordinates in the light's frame whose origin is the eye.
Vector3f ToLightFrame(const Vector3f& point, const Vector3f& eye, const Vector3f& right, const Vector3f& up,
                      const Vector3f& forward)
{
    const Vector3f d = point - eye;
    return Vector3f(Dot(d, right), Dot(d, up), Dot(d, forward));
}

// What every cascade of one light shares.
struct CascadeFrame
{
    Vector3f right;
    Vector3f up;
    Vector3f forward;
    bool stableFit;
    // Stable fit: view space; close fit: world space.
    Vector3f corners[kFrustumCornerCount];
    // Of the camera's depth range that the shadow distance covers.
    float fraction;
};

bool FitCascade(ShadowMapJobHeader& header, const CascadeFrame& frame, int32_t s, dynamic_array<Vector3f>& points)
{
    ShadowSplit& split = header.splits[s];
    const ShadowCullingData& camera = header.cameraShadowData;
    if (IsEmpty(header.casterBounds) || frame.fraction <= kDegenerateSplit)
        return false;

    const float depth = camera.projectionFar - camera.projectionNear;
    const float nearFraction = frame.fraction * header.splitFractions[s];
    const float farFraction = frame.fraction * header.splitFractions[s + 1];
    split.splitNear = camera.projectionNear + depth * nearFraction;
    split.splitFar = camera.projectionNear + depth * farFraction;
    Vector3f slice[kFrustumCornerCount];
    GetFrustumSliceCorners(frame.corners, nearFraction, farFraction, slice);
    points.clear();
    if (!frame.stableFit)
    {
        CalculateLightHull(slice, frame.forward, *header.receiverBounds, points);
        if (points.size() == 0)
            return false;
    }

    const Vector3f casterCenter = (header.casterBounds.m_Min + header.casterBounds.m_Max) * 0.5f;
    const float casterRadius = Magnitude(header.casterBounds.m_Max - header.casterBounds.m_Min) * 0.5f;
    const Vector3f eye = casterCenter - frame.forward * (casterRadius * kEyePullBack);

    Vector3f boxMin, boxMax;
    if (frame.stableFit)
    {
        Vector3f center;
        float radius;
        BoundingSphereOfCorners(slice, center, radius);
        const Vector3f worldCenter = geometrymath::MultiplyPoint3(header.stableFitCameraToWorld, center);
        split.splitFar = std::min(radius + std::abs(center.z), camera.shadowDistance);
        split.sphereCenter = worldCenter;
        split.sphereRadius = radius;
        const Vector3f local = ToLightFrame(worldCenter, eye, frame.right, frame.up, frame.forward);
        boxMin = local - Vector3f(radius, radius, radius);
        boxMax = local + Vector3f(radius, radius, radius);
    }
    else
    {
        boxMin = boxMax = ToLightFrame(points[0], eye, frame.right, frame.up, frame.forward);
        for (size_t i = 1; i < points.size(); ++i)
        {
            const Vector3f local = ToLightFrame(points[i], eye, frame.right, frame.up, frame.forward);
            boxMin = geometrymath::Min(boxMin, local);
            boxMax = geometrymath::Max(boxMax, local);
        }
    }

    float width = boxMax.x - boxMin.x;
    float height = boxMax.y - boxMin.y;
    const float boxDepth = boxMax.z - boxMin.z;
    const float tileWidth = float(header.tileWidth);
    const float tileHeight = float(header.tileHeight);
    // Neighbouring tiles must not bleed into each other under filtering.
    if (header.cascadeCount > 1)
    {
        width += width / tileWidth * kCascadeBorderTexels;
        height += height / tileHeight * kCascadeBorderTexels;
    }
    split.texelSizeX = width / tileWidth;
    split.texelSizeY = height / tileHeight;

    const Vector3f localCenter = (boxMin + boxMax) * 0.5f;
    const Vector3f center =
        eye + frame.right * localCenter.x + frame.up * localCenter.y + frame.forward * localCenter.z;
    // Whole texels only, in double precision: the map must not slide by fractions of a texel.
    const float snapX = float(std::fmod(double(Dot(center, frame.right)), double(split.texelSizeX)));
    const float snapY = float(std::fmod(double(Dot(center, frame.up)), double(split.texelSizeY)));
    const float halfDepth = boxDepth * 0.5f;
    split.projectionNear =
        halfDepth * kProjectionNearScale - kNearPlaneOffsetScale * std::max(header.nearPlaneOffset, 0.0f);
    split.projectionFar = halfDepth * kProjectionFarScale;
    const Vector3f snappedEye =
        center - frame.right * snapX - frame.up * snapY - frame.forward * (halfDepth * kEyePullBack);
    split.lightToWorld.MakeBasisAndPosition(snappedEye, frame.right, frame.up, frame.forward);

    split.projection.MakeOrthographic(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f, split.projectionNear,
                                      split.projectionFar);
    Matrix4x4f viewToWorld = split.lightToWorld;
    viewToWorld[8] = -viewToWorld[8];
    viewToWorld[9] = -viewToWorld[9];
    viewToWorld[10] = -viewToWorld[10];
    Matrix4x4f::InvertAffine(viewToWorld, split.worldToView);
    Matrix4x4f deviceProjection;
    AdjustProjectionForReversedDepth(header.reversedDepth, split.projection, deviceProjection);
    split.deviceViewProjection = Multiply(deviceProjection, split.worldToView);
    split.worldToShadow = Multiply(TextureSpaceBias(), split.deviceViewProjection);
    split.valid = true;
    return true;
}

void SetupCascades(ShadowMapJobHeader& header)
{
    const int32_t count = header.cascadeCount;
    header.atlasColumns = count > 1 ? 2 : 1;
    header.atlasRows = count == 4 ? 2 : 1;
    header.tileWidth = header.width / header.atlasColumns;
    header.tileHeight = header.height / header.atlasRows;

    const ShadowCullingData& camera = header.cameraShadowData;
    const Matrix4x4f& lightMatrix = header.light->m_LocalToWorld;
    CascadeFrame frame;
    frame.right = GetColumn(lightMatrix, 0);
    frame.up = GetColumn(lightMatrix, 1);
    frame.forward = GetColumn(lightMatrix, 2);
    frame.stableFit = header.projectionMode == kShadowProjectionStableFit;

    float scale = 1.0f;
    Matrix4x4f stableInverse;
    if (frame.stableFit)
    {
        Matrix4x4f::InvertGeneral(header.stableFitProjection, stableInverse);
        const Matrix4x4f& m = stableInverse;
        const float w = m[3] + m[7] + m[11] + m[15];
        if (std::abs(w) > kDegenerateW)
        {
            // The far corner of the view: how much farther than the far plane the corners reach.
            const Vector3f corner((m[0] + m[4] + m[8] + m[12]) / w, (m[1] + m[5] + m[9] + m[13]) / w,
                                  (m[2] + m[6] + m[10] + m[14]) / w);
            const float t = Magnitude(corner) / camera.projectionFar;
            const float c = camera.orthographic
                                ? kStableSphereShift
                                : kStableSphereShift * std::clamp(1.0f - camera.fieldOfView / 180.0f, 0.0f, 1.0f);
            const float t2 = t * t;
            scale = (c + std::sqrt(c * c + (1.0f - c) * (1.0f - c) * t2 - c * c * t2)) / t2;
        }
    }
    frame.fraction =
        (camera.shadowDistance * scale - camera.projectionNear) / (camera.projectionFar - camera.projectionNear);
    GetFrustumCorners(frame.stableFit ? stableInverse : camera.shadowClipToWorld, frame.corners);

    dynamic_array<Vector3f> points(kMemTempAlloc);
    for (int32_t s = 0; s < count; ++s)
    {
        ShadowSplit& split = header.splits[s];
        split.worldToShadow = Matrix4x4f::identity;
        split.sphereCenter = Vector3f(0.0f, 0.0f, 0.0f);
        split.sphereRadius = ShadowSplit::kNoSphereRadius;
        if (!FitCascade(header, frame, s, points))
            MarkInvalid(split);
        const Vector3f& c = split.sphereCenter;
        header.splitSpheres[s] = Vector4f(c.x, c.y, c.z, split.sphereRadius * split.sphereRadius);
    }

    ComputeCasterSplitMasks(header.casterRecords, header.splits, count, frame.right, frame.up, header.projectionMode);

    for (int32_t s = 0; s < count; ++s)
    {
        if (!header.splits[s].valid)
            continue;
        const int32_t column = s % header.atlasColumns;
        const int32_t row = s / header.atlasColumns;
        Matrix4x4f tile;
        tile.MakeScale(Vector3f(1.0f / float(header.atlasColumns), 1.0f / float(header.atlasRows), 1.0f));
        tile[12] = float(column) / float(header.atlasColumns);
        tile[13] = float(row) / float(header.atlasRows);
        header.worldToShadow[s] = Multiply(tile, header.splits[s].worldToShadow);
    }
}

void SetupCubeFaces(ShadowMapJobHeader& header)
{
    const float nearPlane = LocalLightNearPlane(*header.light);
    const float farPlane = header.range * kPointLightFarScale;
    for (int f = 0; f < ShadowMapJobHeader::kCubeFaceCount; ++f)
    {
        const auto& rows = kCubeFaceRows[f];
        const Vector3f row3(rows[2][0], rows[2][1], rows[2][2]);
        header.cubeFaceViews[f] = CubeFaceView(f, header.lightPosition);
        header.cubeFaceAxes[f] = row3;
        header.cubeFaceProjections[f].MakePerspective(kCubeFaceFieldOfView, 1.0f, nearPlane, farPlane);
    }
}

void SetupSpot(ShadowMapJobHeader& header)
{
    const SharedLightData& light = *header.light;
    Matrix4x4f lookDownMinusZ;
    lookDownMinusZ.MakeScale(Vector3f(1.0f, 1.0f, -1.0f));
    header.spotView = Multiply(lookDownMinusZ, light.m_WorldToLocal);
    header.spotProjection.MakePerspectiveCotan(light.m_SpotCotangent, LocalLightNearPlane(light), header.range);
    Matrix4x4f deviceProjection;
    AdjustProjectionForReversedDepth(header.reversedDepth, header.spotProjection, deviceProjection);
    header.worldToShadow[0] = Multiply(TextureSpaceBias(), Multiply(deviceProjection, header.spotView));
}
} // namespace shadowsetupjobdetail

namespace ssj = shadowsetupjobdetail;

void AdjustProjectionForReversedDepth(bool reversedDepth, const Matrix4x4f& projection, Matrix4x4f& out)
{
    out = projection;
    if (!reversedDepth)
        return;
    for (int index : {2, 6, 10, 14})
        out[index] = -out[index];
}

void ComputeCasterSplitMasks(dynamic_array<ShadowCasterRecord>& records, const ShadowSplit* splits, int32_t splitCount,
                             const Vector3f& lightRight, const Vector3f& lightUp, ShadowProjection projectionMode)
{
    const bool stableFit = projectionMode == kShadowProjectionStableFit;
    if (splitCount == 1 && !stableFit)
        return;
    const uint32_t allSplits = (1u << splitCount) - 1u;
    for (ShadowCasterRecord& record : records)
    {
        record.splitMask = allSplits;
        if (!stableFit)
            continue;
        const Vector3f& center = record.bounds->m_Center;
        const float casterX = Dot(lightRight, center);
        const float casterY = Dot(lightUp, center);
        const float casterRadius = Magnitude(record.bounds->m_Extent);
        for (int32_t s = 0; s < splitCount; ++s)
        {
            const ShadowSplit& split = splits[s];
            if (!split.valid)
                continue;
            const float dx = casterX - Dot(lightRight, split.sphereCenter);
            const float dy = casterY - Dot(lightUp, split.sphereCenter);
            const float reach = casterRadius + split.sphereRadius;
            if (reach * reach < dx * dx + dy * dy)
                record.splitMask &= ~(1u << s);
        }
    }
}

void CollectShadowCasters(ShadowMapJobHeader& header)
{
    const SharedLightData& light = *header.light;
    header.lightPosition = ssj::GetColumn(light.m_LocalToWorld, 3);
    header.lightDirection = ssj::GetColumn(light.m_LocalToWorld, 2);
    header.lightType = static_cast<LightType>(light.m_Type);
    header.range = header.lightType == kLightArea ? light.m_AreaRange : light.m_Range;
    header.shadowType = light.m_Shadows.m_Type;
    header.bias = light.m_Shadows.m_Bias;
    header.normalBias = light.m_Shadows.m_NormalBias;

    const ShadowCullingData& camera = header.cameraShadowData;
    Shader* replacement = camera.replacementShader;
    const auto replacementTag = static_cast<int32_t>(camera.replacementTag);
    const bool directional = header.lightType == kLightDirectional;
    MinMaxAABB allCasters = header.casterBounds;
    for (uint32_t n = 0; n < header.casterNodes.GetNodeCount(); ++n)
    {
        const RenderNode& node = header.casterNodes.GetNode(n);
        const auto firstItem = static_cast<int64_t>(header.drawItems.size());
        for (int32_t i = 0; i < node.materialCount; ++i)
        {
            SharedMaterialData* material = node.materials[i].sharedData;
            if (material == nullptr || material->shader == nullptr)
                continue;
            const int32_t subShader =
                SelectReplacementSubShader(*material->shader, replacement, replacementTag, *material);
            Shader* shader = replacement != nullptr ? replacement : material->shader;
            uint32_t passIndex = 0;
            ShaderPass* pass = subShader >= 0 ? shader->GetShadowCasterPass(subShader, passIndex) : nullptr;
            if (pass == nullptr)
                continue;
            const int32_t subMeshCount = node.staticBatchSubMeshCount;
            const int32_t subMesh =
                (subMeshCount != 0 && i >= subMeshCount ? subMeshCount - 1 : i) + int32_t(node.staticBatchFirstSubMesh);
            header.drawItems.push_back(ShadowDrawItem{subMesh, int32_t(passIndex), shader, material, pass});
        }
        const auto endItem = static_cast<int64_t>(header.drawItems.size());
        if (endItem > firstItem)
            header.casterRecords.push_back(ShadowCasterRecord{&node.worldAABB, int32_t(n), 1u, firstItem, endItem});

        // A directional light's map covers what the camera sees of its casters.
        if (directional &&
            IntersectAABBPlanes(node.worldAABB, camera.viewPlanes, ShadowCullingData::kFrustumPlaneCount))
            ssj::Grow(header.casterBounds, node.worldAABB);
        else
            ssj::Grow(allCasters, node.worldAABB);
    }
    if (ssj::IsEmpty(header.casterBounds))
        header.casterBounds = allCasters;
}

void ComputeShadowProjections(ShadowMapJobHeader& header)
{
    for (Matrix4x4f& matrix : header.worldToShadow)
    {
        matrix = Matrix4x4f{};
        // A cleared map under reversed depth reads as lit.
        if (header.reversedDepth)
            matrix[14] = 1.0f;
    }
    if (header.casterRecords.size() == 0)
        return;
    switch (header.lightType)
    {
    case kLightDirectional:
        ssj::SetupCascades(header);
        break;
    case kLightPoint:
        ssj::SetupCubeFaces(header);
        break;
    default:
        ssj::SetupSpot(header);
        break;
    }
}

void ShadowSetupJob(ShadowMapJobHeader& header)
{
    CollectShadowCasters(header);
    ComputeShadowProjections(header);
}
