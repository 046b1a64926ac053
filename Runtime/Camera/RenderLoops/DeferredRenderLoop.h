#pragma once
#include <cstdint>
#include <limits>

#include "Runtime/Camera/RenderLoops/RenderObjectRecord.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/GlobalShaderState.h"

class Camera;
class RenderLoopContext;
class RenderNodeQueue;
class RenderSettings;
class RenderTexture;
class Shader;
class ShaderPass;
class SharedLightmapSettingsData;
class SharedMaterialData;
struct CameraCullingOutput;
struct MinMaxAABB;
struct DeviceStencilState;
struct RenderNode;
struct VisibleLightList;

// What the G-buffer pass writes into the stencil of the camera's depth surface; the light passes test it.
enum DeferredStencilBits : uint32_t
{
    kStencilDeferredPixel = 0x80,
    kStencilNoBakedLighting = 0x40,
    kStencilBeyondShadowDistance = 0x20,
    // The light-volume mark: set and cleared again within one light's draws, never by the G-buffer.
    kStencilVolumeMark = 0x10,
    kStencilLayerBits = 0x0F,
};

// The stencil bits of the layers that some visible light leaves out: the four lowest such layers get
// bits 3, 2, 1 and 0, the others none, so their pixels are lit by every light.
struct LayerStencilMap
{
    uint32_t cullingMask = 0;
    // -1: the layer has no bit.
    int32_t stencilBit[32];
    int32_t count = 0;

    uint32_t BitsOf(uint32_t layer) const
    {
        return layer < 32 && stencilBit[layer] >= 0 ? 1u << stencilBit[layer] : 0u;
    }
};
LayerStencilMap BuildLayerStencilMap(uint32_t excludedLayers);

// One byte per sorted position.
enum DeferredClassification : uint8_t
{
    kClassWithinShadowDistance = 1 << 0,
    kClassForwardOnly = 1 << 1,
};

// The data of one deferred shading render, shared read-only by its G-buffer chunks and released in
// command order.
class DeferredRenderLoop : public GfxDeviceAsyncCommand::Arg
{
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    enum Flags : uint8_t
    {
        kReflectionsPass = 1 << 0,
        kDynamicBatching = 1 << 1,
    };

    // Under "TempJobAlloc" with a count of 1; null when memory runs out.
    static DeferredRenderLoop* Create(RenderLoopContext& context);

    RenderLoopContext* context = nullptr;
    SharedLightmapSettingsData* lightmapData = nullptr;
    dynamic_array<RenderObjectRecord> objects{kMemTempJobAlloc};
    dynamic_array<uint8_t> classification{kMemTempJobAlloc};
    Vector3f receiverBoundsMin = Vector3f(kInfinity, kInfinity, kInfinity);
    Vector3f receiverBoundsMax = Vector3f(-kInfinity, -kInfinity, -kInfinity);
    // An object left to the forward loop lies within the shadow distance and receives shadows.
    bool forwardReceiver = false;
    dynamic_array<RenderObjectRecord>* forwardList = nullptr;
    // Indices into objects, in drawing order.
    dynamic_array<int32_t> order{kMemTempJobAlloc};
    LayerStencilMap layerStencil;
    Vector4f lightmapDecode = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    Vector4f dynamicLightmapDecode = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    SphericalHarmonicsL2 ambientProbe{};
    float shadowDistance = 0.0f;
    bool distanceSort = false;
    // The camera's main light is baked with realtime lightmapping: its lightmapped objects go forward.
    bool mainLightBaked = false;
    uint8_t flags = 0;

protected:
    DeferredRenderLoop() = default;
    ~DeferredRenderLoop() override;
};

// One G-buffer chunk: its own copy of the pass state and a range of the sorted positions.
class DeferredRenderLoopScratch : public GfxDeviceAsyncCommand::ArgScratch
{
public:
    // Under "TempJobAlloc", holding a reference on the context; null when memory runs out.
    static DeferredRenderLoopScratch* Create(RenderLoopContext& context, const GlobalShaderState& passState);
    // Drops the context's reference.
    void AfterJobRan() override;

    GlobalShaderState passState{kMemTempJobAlloc};
    RenderLoopContext* context = nullptr;
    const DeviceStencilState* gbufferStencil = nullptr;
    uint32_t first = 0;
    uint32_t end = 0;

protected:
    DeferredRenderLoopScratch() = default;
    ~DeferredRenderLoopScratch() override = default;
};

// What the deferred shading render hands to the depth-texture passes of forward-drawn objects.
struct DeferredShadingOutputs
{
    RenderTexture* depthTexture = nullptr;
    RenderTexture* depthNormalsTexture = nullptr;
    bool depthResolved = false;
};

enum class DeferredShadingResult
{
    kDrawn,
    // No deferred shading material: nothing drawn, nothing left to the forward loop.
    kNoMaterial,
    // A target could not be made: nothing drawn, the camera is to be drawn forward.
    kTargetsFailed,
};

// The opaque objects of a deferred shading camera: the deferred ones into the G-buffer, then the lighting
// target onto the camera target; the objects without a deferred pass go into the forward list. Main thread.
DeferredShadingResult RenderDeferredShading(RenderLoopContext& context,
                                            const dynamic_array<RenderObjectRecord>& opaqueObjects,
                                            dynamic_array<RenderObjectRecord>& forwardList, CameraCullingOutput& output,
                                            DeferredShadingOutputs& outputs);

// What both deferred loops share.
// Distance bands in the opaque order: asked for by the camera, or by default where the GPU does not
// remove hidden surfaces itself.
bool DeferredDistanceSort(const Camera& camera);
// Layers some visible light leaves out; a mask of 0 lights every layer.
uint32_t DeferredExcludedLayers(const VisibleLightList& lights);
// The ambient sky colour, linear in a linear project.
Vector4f DeferredLinearAmbient(const RenderSettings& settings);
// The shadow fade centre built-in; returns the four fade parameters the light passes use.
Vector4f SetupDeferredShadowFade(RenderLoopContext& context, CameraCullingOutput& output);
// The shadow receivers' bounds a pass found, a little larger; left as they are when it found none.
MinMaxAABB GrownReceiverBounds(const Vector3f& boundsMin, const Vector3f& boundsMax);
// The depth-normals texture from the normals and depth the loop drew; null without the combining shader or
// when no target can be had.
RenderTexture* RenderCombinedDepthNormals(Camera& camera, GlobalShaderState& global);

// The drawing order of the deferred objects; ends in the object index, so it never depends on the sort.
struct DeferredSortInputs
{
    const RenderObjectRecord* objects;
    const RenderNodeQueue* nodes;
    bool distanceSort;
};
// Negative when a goes before b, positive when after, 0 when only the object index tells them apart.
int32_t CompareDeferredNodes(const DeferredSortInputs& inputs, int32_t a, int32_t b);
bool DeferredNodeLess(const DeferredSortInputs& inputs, int32_t a, int32_t b);
// Sorts the order's object indices as DeferredNodeLess orders them, keys first (DrawOrderKeys.h).
void SortDeferredOrder(int32_t* order, size_t count, const DeferredSortInputs& inputs);

// The record's deferred sub-shader: its own, else the shader's first with a deferred pass; -1 for none.
int32_t DeferredSubShader(const RenderObjectRecord& record);

// Splits the sorted objects into deferred ones and the forward list, marks those within the shadow
// distance and grows the receiver bounds. Runs as a job after the sort.
void ClassifyDeferredNodes(DeferredRenderLoop& loop);

// The stencil reference a deferred object writes, before the device's reference bits.
uint32_t GBufferStencilReference(const RenderNode& node, uint8_t classification, const LayerStencilMap& layers);
// The state the G-buffer draws write the stencil with: their reference into every bit but the
// light-volume mark.
const DeviceStencilState* CreateGBufferStencilState(GfxDevice& device);

// What makes a deferred draw start a new batch.
struct DeferredDrawKey
{
    const SharedMaterialData* material = nullptr;
    const Shader* shader = nullptr;
    int32_t nodeIndex = -1;
    const ShaderPass* pass = nullptr;
    uint32_t lightmapPair = 0;
    uint32_t stencilReference = 0;
    bool operator==(const DeferredDrawKey&) const = default;
};

// Draws one chunk of the G-buffer; the device runs it once per scratch.
void GBufferDrawJob(GfxDeviceAsyncCommand::ArgScratch* scratch, const GfxDeviceAsyncCommand::Arg* argument);

// Forgets the deferred, reflections and combine materials found on first use; module clean-up.
void ClearDeferredMaterials();
