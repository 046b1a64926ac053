#include "Runtime/Camera/Lighting/LightCulling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Culling/CameraCullingParameters.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace lightcullingdetail
{
constexpr float kMinIntensity = 0.001f;
constexpr float kMinPointRange = 1e-8f;
constexpr float kMinSpotSize = 0.001f;
constexpr float kShadowScoreFactor = 16.0f;
constexpr int kRenderModeNotImportant = 2;
constexpr float kProjectEpsilon = 1e-7f;
constexpr float kNearPlaneMargin = 1e-4f;
// A point light's cube reaches this far along a diagonal, relative to its range.
constexpr float kPointVolumeReach = 1.27f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Luminance(const SharedLightData& light)
{
    const ColorRGBAf& c = light.m_Color;
    return light.m_Intensity * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
}

int32_t BakeState(const SharedLightData& light)
{
    if (light.m_BakedIndex < 0)
        return 0;
    if (light.m_Type == kLightArea)
        return 2;
    return light.m_Lightmapping == kLightmappingRealtime ? 1 : 2;
}

// Apex first, then the four far corners.
void SpotFrustumPoints(const SharedLightData& light, Vector3f (&points)[5])
{
    const Matrix4x4f& m = light.m_LocalToWorld;
    const Vector3f position = geometrymath::Column(m, 3);
    const float side = light.m_Range / light.m_SpotCotangent;
    const Vector3f far = position + geometrymath::Column(m, 2) * light.m_Range;
    const Vector3f right = geometrymath::Column(m, 0) * side;
    const Vector3f up = geometrymath::Column(m, 1) * side;
    points[0] = position;
    points[1] = far - right - up;
    points[2] = far + right - up;
    points[3] = far + right + up;
    points[4] = far - right + up;
}

// How far the centre lies outside the planes: 0 inside all of them, else the smallest outside distance.
float OutsideDistance(const CameraCullingParameters& parameters, const Vector3f& center)
{
    float smallest = kInfinity;
    for (int p = 0; p < parameters.cullingPlaneCount; ++p)
    {
        const float distance = parameters.cullingPlanes[p].GetDistanceToPoint(center);
        if (distance < 0.0f)
            smallest = std::min(smallest, -distance);
    }
    return smallest == kInfinity ? 0.0f : smallest;
}

struct Face
{
    Vector3f points[4];
    int count;
};

int LightVolumeFaces(const SharedLightData& light, Face (&faces)[6])
{
    if (light.m_Type == kLightSpot)
    {
        Vector3f p[5];
        SpotFrustumPoints(light, p);
        faces[0] = Face{{p[1], p[2], p[3], p[4]}, 4};
        for (int i = 0; i < 4; ++i)
            faces[i + 1] = Face{{p[0], p[1 + i], p[1 + (i + 1) % 4], p[0]}, 3};
        return 5;
    }
    if (light.m_Type != kLightPoint)
        return 0;
    const Vector3f c = geometrymath::Column(light.m_LocalToWorld, 3);
    const float r = light.m_Range;
    Vector3f k[8];
    for (int i = 0; i < 8; ++i)
        k[i] = c + Vector3f((i & 1) ? r : -r, (i & 2) ? r : -r, (i & 4) ? r : -r);
    const int quads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (int f = 0; f < 6; ++f)
        faces[f] = Face{{k[quads[f][0]], k[quads[f][1]], k[quads[f][2]], k[quads[f][3]]}, 4};
    return 6;
}

// Keeps the part of the polygon in front of the plane (normal · p + distance ≥ 0).
int ClipFace(const Face& face, const Vector3f& normal, float distance, Vector3f* out)
{
    int count = 0;
    for (int i = 0; i < face.count; ++i)
    {
        const Vector3f& a = face.points[i];
        const Vector3f& b = face.points[(i + 1) % face.count];
        const float da = Dot(normal, a) + distance;
        const float db = Dot(normal, b) + distance;
        if (da >= 0.0f)
            out[count++] = a;
        if ((da >= 0.0f) != (db >= 0.0f))
            out[count++] = a + (b - a) * (da / (da - db));
    }
    return count;
}

void Project(const Matrix4x4f& m, const Vector3f& p, float& x, float& y)
{
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    if (std::fabs(w) <= kProjectEpsilon)
    {
        x = 0.0f;
        y = 0.0f;
        return;
    }
    x = (m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3)) / w;
    y = (m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3)) / w;
}

void CullLightRangeJob(void* userData, unsigned index)
{
    static_cast<LocalLightCullingJob*>(userData)->CullRange(int(index));
}

void CombineLightRangesJob(void* userData)
{
    static_cast<LocalLightCullingJob*>(userData)->Combine();
}

void FillDirectional(SharedLightData& light, VisibleLight& record)
{
    light.AddReference();
    record.light = &light;
    record.castsShadows = true;
    record.isVisible = true;
    record.bakeState = BakeState(light);
    record.shadowIndex = -1;
    record.bounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(kInfinity, kInfinity, kInfinity));
    record.screenRects[0] = record.screenRects[1] = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    record.cullingMask = light.m_CullingMask.m_Bits;
    record.hasCookie = light.m_HasCookie;
    record.cookieBinding = light.m_CookieBinding;
    record.renderMode = light.m_RenderMode;
    record.lightType = light.m_Type;
    record.isOffscreen = false;
    record.fade = 1.0f;
    record.luminance = Luminance(light);
}

void ZeroRects(VisibleLight& record)
{
    record.screenRects[0] = record.screenRects[1] = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

void FillLocal(const LightCullingView& view, const LightCullingCamera& camera, const LightSphere& sphere,
               const Rectf* rects, bool visible, float fade, SharedLightData& light, VisibleLight& record)
{
    light.AddReference();
    record.light = &light;
    record.shadowIndex = -1;
    record.isVisible = visible;
    record.hasTwoScreenRects = visible && camera.stereo;
    if (visible)
    {
        record.screenRects[0] = rects[0];
        record.screenRects[1] = camera.stereo ? rects[1] : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    }
    else
        ZeroRects(record);
    record.fade = fade;
    record.boundingSphere[0] = sphere.center.x;
    record.boundingSphere[1] = sphere.center.y;
    record.boundingSphere[2] = sphere.center.z;
    record.boundingSphere[3] = sphere.radius;
    record.position = geometrymath::Column(light.m_LocalToWorld, 3);
    record.range = light.m_Type == kLightArea ? light.m_AreaRange : light.m_Range;
    record.luminance = Luminance(light);
    record.isOffscreen = !visible;
    record.bakeState = BakeState(light);
    record.cullingMask = light.m_CullingMask.m_Bits;
    record.hasCookie = light.m_HasCookie;
    record.cookieBinding = light.m_CookieBinding;
    record.renderMode = light.m_RenderMode;
    record.lightType = light.m_Type;

    const float c = view.Depth(sphere.center);
    const float r = sphere.radius;
    float nearest = c - r;
    if (light.m_Type == kLightPoint)
    {
        record.bounds = AABB(sphere.center, Vector3f(r, r, r));
        record.intersectsNearPlane = c - kPointVolumeReach * r <= camera.nearClip * 1.001f;
        record.intersectsFarPlane = c + kPointVolumeReach * r >= camera.farClip * 0.999f;
    }
    else
    {
        Vector3f points[5];
        SpotFrustumPoints(light, points);
        float lowest = kInfinity, highest = -kInfinity;
        Vector3f boxMin = points[0], boxMax = points[0];
        for (const Vector3f& p : points)
        {
            const float depth = view.Depth(p);
            lowest = std::min(lowest, depth);
            highest = std::max(highest, depth);
            boxMin = Vector3f(std::min(boxMin.x, p.x), std::min(boxMin.y, p.y), std::min(boxMin.z, p.z));
            boxMax = Vector3f(std::max(boxMax.x, p.x), std::max(boxMax.y, p.y), std::max(boxMax.z, p.z));
        }
        record.intersectsNearPlane = lowest <= camera.nearClip * 1.001f;
        record.intersectsFarPlane = highest >= camera.farClip * 0.999f;
        nearest = std::max(lowest, c - r);
        if (nearest > camera.farClip)
        {
            record.isVisible = false;
            ZeroRects(record);
        }
        record.bounds = AABB((boxMin + boxMax) * 0.5f, (boxMax - boxMin) * 0.5f);
    }
    record.castsShadows = nearest < camera.shadowDistance && view.shadowsPossible;
    if (record.bakeState == 1 && !record.castsShadows)
    {
        record.isVisible = false;
        ZeroRects(record);
    }
}
} // namespace lightcullingdetail

namespace lcd = lightcullingdetail;

bool LightAffectsCamera(const SharedLightData& light, uint32_t cullingMask)
{
    if (light.m_Type == kLightArea)
        return false;
    if (light.m_BakedIndex >= 0 && light.m_Lightmapping != kLightmappingRealtime)
        return false;
    if ((light.m_CullingMask.m_Bits & cullingMask) == 0 || light.m_Intensity < lcd::kMinIntensity)
        return false;
    switch (light.m_Type)
    {
    case kLightPoint:
        return light.m_Range >= lcd::kMinPointRange;
    case kLightSpot:
        return light.m_Range >= lcd::kMinSpotSize && light.m_SpotAngle >= lcd::kMinSpotSize;
    default:
        return true;
    }
}

int FindMainLight(SharedLightData* const* lights, size_t count)
{
    int best = -1;
    float bestScore = -1.0f;
    for (size_t i = 0; i < count; ++i)
    {
        const SharedLightData& light = *lights[i];
        if (light.m_RenderMode == lcd::kRenderModeNotImportant)
            continue;
        float score = lcd::Luminance(light);
        if (light.m_Shadows.m_Type != 0)
            score *= lcd::kShadowScoreFactor;
        if (score > bestScore)
        {
            bestScore = score;
            best = int(i);
        }
    }
    return best;
}

SharedLightData* FindBrightestDirectionalLight()
{
    dynamic_array<SharedLightData*> directional(kMemTempAlloc);
    GetLightManager().ForEachLight(
        [&directional](Light& light)
        {
            if (light.GetSharedData().m_Type == kLightDirectional)
                directional.push_back(light.GetSharedDataPtr());
        });
    const int main = FindMainLight(directional.data(), directional.size());
    return main >= 0 ? directional[size_t(main)] : nullptr;
}

int LocalLightCullingJob::ConfigureRanges(int workerCount)
{
    const int jobCount = ComputeJobCountForWorkers(workerCount, int(lightCount), kMinimumLightsPerJob);
    rangeCount = SplitJobRanges(ranges, int(lightCount), jobCount);
    visible.resize(lightCount);
    offscreen.resize(lightCount);
    fades.resize(lightCount);
    rects.resize_fill(lightCount * 2, Rectf(0.0f, 0.0f, 0.0f, 0.0f));
    eyeMasks.resize_fill(lightCount, 0);
    return rangeCount;
}

void LocalLightCullingJob::CullRange(int rangeIndex)
{
    const JobRange& range = ranges[rangeIndex];
    size_t visibleCount = 0;
    size_t offscreenCount = 0;
    for (int64_t i = range.startIndex; i < range.startIndex + range.itemCount; ++i)
    {
        const LightSphere& sphere = spheres[i];
        const float d = lcd::OutsideDistance(*parameters, sphere.center);
        const float r = sphere.radius;
        if (d < r)
        {
            visible[size_t(range.startIndex) + visibleCount++] = int(i);
            Rectf eyeRects[2] = {};
            eyeMasks[size_t(i)] = ComputeLightScreenRects(*camera, *lights[i], eyeRects);
            rects[size_t(i) * 2] = eyeRects[0];
            rects[size_t(i) * 2 + 1] = eyeRects[1];
        }
        else if (d < 2.0f * r)
        {
            const size_t slot = size_t(range.startIndex) + offscreenCount++;
            offscreen[slot] = int(i);
            fades[slot] = 1.0f - (d - r) / r;
        }
    }
    visibleCounts[rangeIndex] = visibleCount;
    offscreenCounts[rangeIndex] = offscreenCount;
}

void LocalLightCullingJob::Combine()
{
    size_t visibleEnd = 0;
    size_t offscreenEnd = 0;
    for (int k = 0; k < rangeCount; ++k)
    {
        const size_t start = size_t(ranges[k].startIndex);
        for (size_t i = 0; i < visibleCounts[k]; ++i)
            visible[visibleEnd++] = visible[start + i];
        for (size_t i = 0; i < offscreenCounts[k]; ++i)
        {
            offscreen[offscreenEnd] = offscreen[start + i];
            fades[offscreenEnd++] = fades[start + i];
        }
    }
    visible.resize(visibleEnd);
    offscreen.resize(offscreenEnd);
    fades.resize(offscreenEnd);
}

uint8_t ComputeLightScreenRects(const LightCullingCamera& camera, const SharedLightData& light, Rectf (&rects)[2])
{
    lcd::Face faces[6];
    const int faceCount = lcd::LightVolumeFaces(light, faces);
    const Vector3f& v = camera.viewDirection;
    const float nearDepth = Dot(v, camera.position + v * camera.projectionNear);
    const float distance = -nearDepth - lcd::kNearPlaneMargin * (light.m_Range + std::fabs(nearDepth));
    uint8_t mask = 0;
    const int eyes = camera.stereo ? 2 : 1;
    for (int eye = 0; eye < eyes; ++eye)
    {
        const Matrix4x4f& m = camera.stereo ? camera.eyeWorldToClip[eye] : camera.worldToClip;
        float minX = lcd::kInfinity, minY = lcd::kInfinity, maxX = -lcd::kInfinity, maxY = -lcd::kInfinity;
        for (int f = 0; f < faceCount; ++f)
        {
            Vector3f clipped[8];
            const int count = lcd::ClipFace(faces[f], v, distance, clipped);
            for (int i = 0; i < count; ++i)
            {
                float x, y;
                lcd::Project(m, clipped[i], x, y);
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
        minX = std::max(minX, -1.0f);
        minY = std::max(minY, -1.0f);
        maxX = std::min(maxX, 1.0f);
        maxY = std::min(maxY, 1.0f);
        if (minX < maxX && minY < maxY)
        {
            rects[eye] = Rectf((minX + 1.0f) * 0.5f, (minY + 1.0f) * 0.5f, (maxX - minX) * 0.5f, (maxY - minY) * 0.5f);
            mask |= uint8_t(1u << eye);
        }
        else
            rects[eye] = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return mask;
}

LightSphere LocalLightSphere(const SharedLightData& light)
{
    const float radius = light.m_Type == kLightSpot ? light.m_Range * light.m_SpotInverseCosine : light.m_Range;
    return LightSphere{geometrymath::Column(light.m_LocalToWorld, 3), radius};
}

bool AddProvidedLight(const LightCullingView& view, SharedLightData& light, VisibleLightList& list)
{
    if (light.m_Type != kLightSpot && light.m_Type != kLightPoint)
        return false;
    const LightSphere sphere = LocalLightSphere(light);
    if (!(lcd::OutsideDistance(*view.parameters, sphere.center) < sphere.radius))
        return false;
    Rectf rects[2] = {};
    if (ComputeLightScreenRects(*view.camera, light, rects) == 0)
        return false;
    list.lights.push_back(VisibleLight());
    lcd::FillLocal(view, *view.camera, sphere, rects, true, 1.0f, light, list.lights.back());
    return true;
}

namespace
{
// The directional lights, the main one first.
void AddDirectionalLights(const dynamic_array<SharedLightData*>& directional, VisibleLightList& list)
{
    const int main = FindMainLight(directional.data(), directional.size());
    list.hasMainLight = main >= 0;
    auto addDirectional = [&list](SharedLightData& light)
    {
        list.lights.push_back(VisibleLight());
        lcd::FillDirectional(light, list.lights.back());
        if (light.m_Shadows.m_Type != 0)
            list.anyDirectionalShadows = true;
    };
    if (main >= 0)
        addDirectional(*directional[size_t(main)]);
    for (size_t i = 0; i < directional.size(); ++i)
        if (int(i) != main)
            addDirectional(*directional[i]);
    list.directionalCount = list.lights.size();
}

// The local lights culled against the camera in ranges over the workers, waited for.
void CullLocalLights(LocalLightCullingJob& job, const CameraCullingParameters& parameters,
                     const LightCullingCamera& camera, dynamic_array<LightSphere>& spheres,
                     dynamic_array<SharedLightData*>& local, int workerCount)
{
    job.parameters = &parameters;
    job.camera = &camera;
    job.spheres = spheres.data();
    job.lights = local.data();
    job.lightCount = local.size();
    JobGroupHandle handle;
    ScheduleParallelJob(handle, &lcd::CullLightRangeJob, &job, job.ConfigureRanges(workerCount),
                        &lcd::CombineLightRangesJob);
    WaitForJobGroup(handle);
}
} // namespace

void CullLights(CameraCullingOutput& output, const LightCullingCamera& camera, int workerCount)
{
    const CameraCullingParameters& parameters = output.parameters;
    VisibleLightList& list = output.visibleLights;
    list.Clear();
    auto& providers = EngineCallbacks::Get().extraLightProviders;
    // Kept by the thread: every camera of every frame sorts the lights again.
    struct LightLists
    {
        dynamic_array<SharedLightData*> directional{kMemCulling};
        dynamic_array<SharedLightData*> local{kMemCulling};
        dynamic_array<LightSphere> spheres{kMemCulling};
    };
    ThreadScratchLease<LightLists> lists;
    dynamic_array<SharedLightData*>& directional = lists->directional;
    dynamic_array<SharedLightData*>& local = lists->local;
    dynamic_array<LightSphere>& spheres = lists->spheres;
    directional.clear();
    local.clear();
    spheres.clear();
    LocalLightCullingJob job;
    GetLightManager().ForEachLight(
        [&](Light& component)
        {
            SharedLightData& light = *component.GetSharedDataPtr();
            if (!LightAffectsCamera(light, parameters.cullingMask))
                return;
            if (light.m_Type == kLightDirectional)
                directional.push_back(&light);
            else if (light.m_Type == kLightSpot || light.m_Type == kLightPoint)
            {
                local.push_back(&light);
                spheres.push_back(LocalLightSphere(light));
            }
            else
                ErrorStringObject("Unsupported light type", light.m_LightInstanceID);
        });
    if (directional.empty() && local.empty() && providers.Count() == 0)
        return;
    list.lights.reserve(directional.size() + local.size());

    AddDirectionalLights(directional, list);
    if (!local.empty())
        CullLocalLights(job, parameters, camera, spheres, local, workerCount);

    const LightCullingView view{camera.viewDirection,
                                -Dot(camera.viewDirection, camera.position),
                                camera.farClip,
                                camera.shadowDistance > camera.nearClip,
                                &camera,
                                &parameters};
    uint64_t* onscreenCounts[2] = {&list.spotCount, &list.pointCount};
    uint64_t* offscreenCounts[2] = {&list.offscreenSpotCount, &list.offscreenPointCount};
    const int32_t types[2] = {kLightSpot, kLightPoint};
    dynamic_array<float>& fades = job.fades;
    for (int t = 0; t < 2; ++t)
    {
        for (int index : job.visible)
        {
            SharedLightData& light = *local[size_t(index)];
            if (light.m_Type != types[t])
                continue;
            if (job.eyeMasks[size_t(index)] == 0)
            {
                // Visible, yet covering no pixel: it may still light what is on screen from the side.
                job.offscreen.push_back(index);
                fades.push_back(1.0f);
                continue;
            }
            list.lights.push_back(VisibleLight());
            lcd::FillLocal(view, camera, spheres[size_t(index)], &job.rects[size_t(index) * 2], true, 1.0f, light,
                           list.lights.back());
            ++*onscreenCounts[t];
        }
        providers.Invoke(view, output, list, onscreenCounts[t], types[t]);
    }
    for (int t = 0; t < 2; ++t)
    {
        for (size_t k = 0; k < job.offscreen.size(); ++k)
        {
            const int index = job.offscreen[k];
            SharedLightData& light = *local[size_t(index)];
            if (light.m_Type != types[t])
                continue;
            list.lights.push_back(VisibleLight());
            lcd::FillLocal(view, camera, spheres[size_t(index)], nullptr, false, fades[k], light, list.lights.back());
            ++*offscreenCounts[t];
        }
    }
}
