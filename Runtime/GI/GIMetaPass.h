#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "Runtime/Transfer/Hash128.h"

// One renderer drawn into its system's albedo or emission capture.
struct GIMetaPassRenderer
{
    int32_t m_InstanceID;
    // Where the renderer lies in the system's realtime lightmap: x, y scale and x, y offset.
    float m_LightmapST[4];
    // Always (1, 1, 0, 0).
    float m_TextureST[4];
};
static_assert(sizeof(GIMetaPassRenderer) == 36);

enum GIMetaPassKind : int32_t
{
    kGIMetaPassAlbedo = 0,
    kGIMetaPassEmission = 1,
};

// Flags of DrawMetaPass.
enum GIMetaPassFlags : uint32_t
{
    kGIMetaPassWantAlbedo = 1,
    kGIMetaPassRealtimeEmission = 2,
    kGIMetaPassBakedEmission = 4,
    // The vertex stage places the renderer by its lightmap coordinates rather than its realtime ones.
    kGIMetaPassBakedLayout = 8,
};

class GfxDevice;

// The scale-offset into both of the device's built-in lightmap vectors, "tessaly_LightmapST" and
// "tessaly_DynamicLightmapST", which the next draws read.
void SetGILightmapST(GfxDevice& device, const float (&st)[4]);

// A record of each renderer of the system (by GUID) in the scene mapping's order: the renderer's own
// realtime lightmap scale-offset where it is loaded, else the mapping's.
std::vector<GIMetaPassRenderer> MetaPassRenderersOf(const Hash128& systemGuid);

// The index of the shader's first pass whose light mode is the meta pass, or -1.
int32_t FindMetaPassIndex(const class Material& material);

// Draws every renderer's materials with their meta pass (the "Standard" material's where a material has
// none) into the active target; in an emission pass only materials whose emission the flags ask for.
void DrawMetaPass(uint32_t flags, std::span<const GIMetaPassRenderer> renderers, GIMetaPassKind kind);
