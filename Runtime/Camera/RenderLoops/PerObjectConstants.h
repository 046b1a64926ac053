#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class DrawBatcher;
class KeywordBitSet;
class ShaderPropertySheet;
struct BuiltinShaderParamValues;
struct DeviceBinding;
struct RenderNode;

// The built-in constants that change from object to object inside a render loop are sent only on change.
// A change flushes the batcher's pending draws, writes the value into the device's built-ins and records
// it in the batcher's sheet, so that the draws that follow carry it. Each chunk of a loop keeps its own
// trackers on its stack.

// Sets a built-in vector (a FastPropertyName built-in id) on the device and as a per-draw value of the
// sheet.
void SetBuiltinVectorPerDraw(const DeviceBinding& binding, ShaderPropertySheet& sheet, int32_t name,
                             const Vector4f& value);
// The change protocol: flushes the batcher's pending draws, then sets the vector as above.
void ApplyBuiltinVectorChange(DrawBatcher& batcher, int32_t name, const Vector4f& value);

// (|fade|, the fade in sixteenths capped at 15/16, 0, 0).
Vector4f LODFadeValue(float fade);

// Mode -1 turns LOD_FADE_PERCENTAGE on, 1 LOD_FADE_CROSSFADE; any other mode turns both off.
void SetLODFadeKeywords(KeywordBitSet& keywords, int mode);

class LODFadeTracker
{
public:
    // Sets the device's tessaly_LODFade to zero.
    void Begin(DrawBatcher& batcher);
    // Sends the fade when it differs in sign from the last, or for negative fades by more than 1e-6, or
    // for positive ones in the sixteenth.
    void Update(float fade);

private:
    DrawBatcher* m_Batcher = nullptr;
    float m_LastFade = 0.0f;
};

class LightmapSTTracker
{
public:
    void Begin(DrawBatcher& batcher) { m_Batcher = &batcher; }
    // Lightmapped nodes send their scale-offsets every time; the others (and statically batched ones,
    // whose vertices carry their lightmap coordinates) send (1, 1, 0, 0) once until a lightmapped one comes.
    void Update(const RenderNode& node);

private:
    DrawBatcher* m_Batcher = nullptr;
    bool m_DefaultsSet = true;
};

// A light-probe proxy volume as the loops bind it.
struct ProbeVolumeRecord
{
    TextureID textureId;
    float texelSizeX = 1.0f;
    Vector3f boxCenter = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f boxExtents = Vector3f(0.0f, 0.0f, 0.0f);
    Matrix4x4f worldToLocal = Matrix4x4f::identity;
    bool isLocal = true;
};
// The built-in default 3D texture, unit texel size, infinite extents around the origin, identity, local.
ProbeVolumeRecord DefaultProbeVolumeRecord();

class ProbeVolumeTracker
{
public:
    // Writes the default record's constants into the device built-ins, without per-draw values.
    void Begin(DrawBatcher& batcher);
    // Binds the volume of proxyVolumeIndex (-1 none) from the scene's records when it is not the last
    // one bound.
    void Update(const ProbeVolumeRecord* records, int32_t recordCount, int16_t proxyVolumeIndex);
    // Flushes and binds the record; disabled volumes keep their bounds but tell the shader to sample none.
    static void Set(DrawBatcher& batcher, const ProbeVolumeRecord& record, bool enabled);

private:
    DrawBatcher* m_Batcher = nullptr;
    int16_t m_LastIndex = -1;
};

// tessaly_SHAr/g/b, tessaly_SHBr/g/b and tessaly_SHC from a coefficient set, on the device and as
// per-draw values of the sheet.
void SetSHConstants(const DeviceBinding& binding, ShaderPropertySheet* sheet, const SphericalHarmonicsL2& sh);
// Flushes the batcher's pending draws first.
void SetSHConstantsFlushed(DrawBatcher& batcher, const SphericalHarmonicsL2& sh);

class SHConstantsTracker
{
public:
    // The device gets the constants of the zero set, all zero but tessaly_SHC.w = 1.
    void Begin(DrawBatcher& batcher);
    // Sends the set when any value differs bit for bit from the last one sent.
    void Update(const SphericalHarmonicsL2& sh);
    DrawBatcher* GetBatcher() const { return m_Batcher; }

private:
    SphericalHarmonicsL2 m_Current{};
    DrawBatcher* m_Batcher = nullptr;
};
