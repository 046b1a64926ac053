#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3.h"

class RenderTexture;
class Transform;
struct ReflectionProbeRenderData;

enum ReflectionProbeType : int32_t
{
    kReflectionProbeTypeCube = 0,
    kReflectionProbeTypeCard = 1,
};

enum ReflectionProbeMode : int32_t
{
    kReflectionProbeModeBaked = 0,
    kReflectionProbeModeRealtime = 1,
    kReflectionProbeModeCustom = 2,
};

enum ReflectionProbeRefreshMode : int32_t
{
    kReflectionProbeRefreshOnAwake = 0,
    kReflectionProbeRefreshEveryFrame = 1,
    kReflectionProbeRefreshByRequest = 2,
};

enum ReflectionProbeTimeSlicingMode : int32_t
{
    kReflectionProbeAllFacesAtOnce = 0,
    kReflectionProbeIndividualFaces = 1,
    kReflectionProbeNoTimeSlicing = 2,
};

// What the reflection-probe manager knows of one probe: its settings, where it sits and the state of
// its realtime updates. No component of this system owns such records; whoever registers one keeps it
// alive while it is registered. Main thread only.
struct ReflectionProbe
{
    // Settings.
    ReflectionProbeType type = kReflectionProbeTypeCube;
    ReflectionProbeMode mode = kReflectionProbeModeBaked;
    ReflectionProbeRefreshMode refreshMode = kReflectionProbeRefreshOnAwake;
    ReflectionProbeTimeSlicingMode timeSlicingMode = kReflectionProbeAllFacesAtOnce;
    int32_t resolution = 128;
    int32_t importance = 1;
    Vector3f boxSize = Vector3f(10.0f, 10.0f, 10.0f);
    Vector3f boxOffset = Vector3f(0.0f, 0.0f, 0.0f);
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float shadowDistance = 100.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    int32_t clearFlags = 1;
    ColorRGBAf backgroundColor = ColorRGBAf(0.192157f, 0.301961f, 0.47451f, 0.0f);
    // Texture instance ids of modes 0 and 2.
    int32_t bakedTexture = 0;
    int32_t customBakedTexture = 0;
    float intensity = 1.0f;
    bool hdr = true;
    bool boxProjection = false;
    bool occlusionCulling = true;

    // The probe's transform (null: at the origin, unrotated, unscaled), its instance id for messages
    // and its name for the render textures and the resolution messages.
    Transform* transform = nullptr;
    int32_t instanceID = 0;
    const char* name = "";

    // Update state.
    bool isUpdating = false;
    int32_t lastUpdateFrame = 0;
    int32_t renderId = 0;
    int32_t frameSlot = -1;
    ReflectionProbeRenderData* renderData = nullptr;
    RenderTexture* realtimeTexture = nullptr;
    // Instance id of the texture a render request asked to fill, 0 for none.
    int32_t targetTexture = 0;
    bool targetValid = false;
    bool needsResult = false;

    Vector3f GetPosition() const;
};
