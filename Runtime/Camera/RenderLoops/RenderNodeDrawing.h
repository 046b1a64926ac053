#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/RenderNode.h"

class DrawBatcher;
class GfxDevice;
class GlobalShaderState;
class KeywordBitSet;
class Shader;
class ShaderPass;
class SharedLightmapSettingsData;
class SharedMaterialData;
struct BuiltinShaderParamValues;
struct DeviceBinding;
struct ReflectionProbeBlendInfo;
struct ReflectionProbeFrameData;

// The sub-mesh a node draws for one of its materials: a statically batched node draws the sub-meshes of
// its batch, the last one for every material beyond them.
uint32_t NodeSubMeshIndex(const RenderNode& node, int32_t materialIndex);

// Draws one node's sub-mesh with a pass on its own, outside any group: the batcher forgets its group key,
// pass and instancing first, and sends its per-draw values. With useMotionCallback a node that has a
// motion callback is drawn through it.
void DrawRenderNodePass(DrawBatcher& batcher, GlobalShaderState& passState, const SharedMaterialData& material,
                        Shader* shader, ShaderPass& pass, uint32_t nodeIndex, uint32_t subMeshIndex,
                        bool useMotionCallback);

// w of tessaly_WorldTransformParams: -1 for a mirrored transform, else 1.
void SetWorldTransformSign(BuiltinShaderParamValues& builtins, bool mirrored);

// tessaly_LODFade and the LOD keywords for one node's fade: negative fades are percentages, positive
// ones cross-fades, zero (of either sign) neither.
void SetNodeLODFade(BuiltinShaderParamValues& builtins, KeywordBitSet& keywords, float fade);

// Starts the batcher's next group with a node's pass: flushes the pending draws, sets the node's LOD
// keywords, transform sign and lightmaps, and applies the pass for joinFlags.
void BeginNodePassGroup(DrawBatcher& batcher, GlobalShaderState& passState, const SharedLightmapSettingsData* lightmaps,
                        const SharedMaterialData& material, Shader* shader, ShaderPass& pass, const RenderNode& node,
                        uint32_t joinFlags, bool dynamicBatchingOff);

// Two reflection probes as the loops bind them; all zero with texture ids 0 is the reset value.
struct ReflectionProbeBinding
{
    struct Probe
    {
        float boxCenter[3] = {};
        float boxHalfSize[3] = {};
        TextureID texture = 0;
        float hdrDecode[4] = {};
        float position[4] = {};
    };
    Probe probes[2];
    float blendWeight = 0.0f;
};

// The probes' HDR, box and position vectors into the device's built-ins.
void ApplyReflectionProbeBinding(BuiltinShaderParamValues& builtins, const ReflectionProbeBinding& binding);
// Resets the binding and binds it, with both cube textures, on the device.
void BeginReflectionProbeTracking(ReflectionProbeBinding& binding, const DeviceBinding& device);
// Flushes the batcher's pending draws and binds the binding on the device and as per-draw values.
void SetNodeReflectionProbes(DrawBatcher& batcher, const ReflectionProbeBinding& binding);
// The binding of two selected probes: the blend weight goes with the first, box projection in w of the
// positions.
ReflectionProbeBinding ReflectionProbeBindingOf(const ReflectionProbeBlendInfo& blend);
bool SameReflectionProbes(const ReflectionProbeBinding& a, const ReflectionProbeBinding& b);
// The probes a node reflects: the default binding when its renderer uses none, else those the frame's
// probes give its sampling bounds and anchor.
void SetupNodeReflectionProbes(const ReflectionProbeFrameData& frame, const RenderNode& node,
                               const ReflectionProbeBinding& defaultBinding, ReflectionProbeBinding& out);
