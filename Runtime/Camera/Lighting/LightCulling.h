#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Jobs/JobRange.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"

class SharedLightData;
struct CameraCullingOutput;
struct CameraCullingParameters;
struct VisibleLight;
struct VisibleLightList;

// What light culling reads of the camera.
struct LightCullingCamera
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f viewDirection = Vector3f(0.0f, 0.0f, 1.0f);
    // The projection's own near distance, and the camera's clip distances.
    float projectionNear = 0.3f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Matrix4x4f worldToClip;
    // One matrix per eye when culling in stereo.
    bool stereo = false;
    Matrix4x4f eyeWorldToClip[2];
    float shadowDistance = 0.0f;
};

// Built once per camera for filling its records: the view plane through the camera, whether the camera can
// draw shadows, and the camera inputs and planes the light providers test their lights against.
struct LightCullingView
{
    Vector3f direction;
    float distance;
    float farClip;
    bool shadowsPossible;
    const LightCullingCamera* camera;
    const CameraCullingParameters* parameters;

    float Depth(const Vector3f& p) const { return Dot(direction, p) + distance; }
};

// A light's culling sphere: centre and radius.
struct LightSphere
{
    Vector3f center;
    float radius;
};

bool LightAffectsCamera(const SharedLightData& light, uint32_t cullingMask);
// The brightest light by luminance, sixteen times brighter when it casts shadows; not-important lights
// are never chosen and ties go to the earlier light. -1 when there is none.
int FindMainLight(SharedLightData* const* lights, size_t count);
// The light the render settings take as the sun when none is assigned: the main light among every
// registered directional light, or null.
SharedLightData* FindBrightestDirectionalLight();

// The spot and point lights' sphere test over job ranges. Each range writes its outputs from its own first
// index; Combine closes the gaps in range order.
struct LocalLightCullingJob
{
    static constexpr int kMinimumLightsPerJob = 16;

    // Splits the lights for that many workers; returns the number of ranges.
    int ConfigureRanges(int workerCount);
    void CullRange(int rangeIndex);
    void Combine();

    const CameraCullingParameters* parameters = nullptr;
    const LightCullingCamera* camera = nullptr;
    const LightSphere* spheres = nullptr;
    SharedLightData* const* lights = nullptr;
    size_t lightCount = 0;

    dynamic_array<int> visible{kMemTempJobAlloc};
    dynamic_array<int> offscreen{kMemTempJobAlloc};
    dynamic_array<float> fades{kMemTempJobAlloc};
    // Two rectangles and an eye mask per light, by light index.
    dynamic_array<Rectf> rects{kMemTempJobAlloc};
    dynamic_array<uint8_t> eyeMasks{kMemTempJobAlloc};

    int rangeCount = 0;
    JobRange ranges[kMaxJobRanges] = {};
    size_t visibleCounts[kMaxJobRanges] = {};
    size_t offscreenCounts[kMaxJobRanges] = {};
};

// The light's screen rectangle per eye in viewport units, with bit e of the mask set when eye e's
// rectangle has an area (otherwise the rectangle is zero).
uint8_t ComputeLightScreenRects(const LightCullingCamera& camera, const SharedLightData& light, Rectf (&rects)[2]);

// The sphere of a spot or point light: its position, and its range (over the cosine of the half angle for a
// spot, so the sphere holds the cone).
LightSphere LocalLightSphere(const SharedLightData& light);

// For light providers: appends the spot or point light as an on-screen record when its sphere reaches into
// the view and its volume covers pixels, taking a reference to it. False, with nothing appended, otherwise.
bool AddProvidedLight(const LightCullingView& view, SharedLightData& light, VisibleLightList& list);

// Builds the output's visible-light list from the light registry and the engine's light providers, running
// the sphere test as jobs split for that many workers (the job system's own count in the engine).
void CullLights(CameraCullingOutput& output, const LightCullingCamera& camera, int workerCount);
