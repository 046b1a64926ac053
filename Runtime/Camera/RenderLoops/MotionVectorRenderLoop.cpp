#include "Runtime/Camera/RenderLoops/MotionVectorRenderLoop.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredLightShapes.h"
#include "Runtime/Camera/RenderLoops/DeferredTargets.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/RenderLoops/RenderNodeDrawing.h"
#include "Runtime/Camera/Rendering/BuiltinShaderMaterial.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/UnitOrthoProjection.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace motionvectordetail
{
constexpr int32_t kMotionVectorFormat = 13;
constexpr int32_t kPassesNeeded = 3;
constexpr int32_t kSharedDepthPass = 1;
constexpr int32_t kOwnDepthPass = 2;
constexpr int32_t kOwnDepthCode = 2;
constexpr uint32_t kMotionAlways = 2;
constexpr float kStaticTolerance = 1e-5f;
constexpr float kDepthBias = -0.001f;

Material* s_Material = nullptr;

struct Names
{
    FastPropertyName previousVP, nonJitteredVP, previousM, hasLastPositionData, forceNoMotion, depthBias, texture;
    Names()
    {
        previousVP.AssignFromName("_PreviousVP");
        nonJitteredVP.AssignFromName("_NonJitteredVP");
        previousM.AssignFromName("_PreviousM");
        hasLastPositionData.AssignFromName("_HasLastPositionData");
        forceNoMotion.AssignFromName("_ForceNoMotion");
        depthBias.AssignFromName("_MotionVectorDepthBias");
        texture.AssignFromName("_CameraMotionVectorsTexture");
    }
};

const Names& PropertyNames()
{
    static const Names names;
    return names;
}

Shader* SettingsShader()
{
    const GraphicsSettings* graphics = GetGraphicsSettings();
    if (graphics == nullptr)
        return nullptr;
    const BuiltinShaderSettings& setting = graphics->GetBuiltinShaderSettings(GraphicsSettings::kMotionVectors);
    return PPtr<Shader>(setting.m_Shader.instanceID).Dereference();
}

const Glintwork::SubShader* ActiveSubShader(const Shader& shader)
{
    const Glintwork::IntShader* runtime = shader.GetRuntimeShader();
    if (runtime == nullptr)
        return nullptr;
    const int32_t active = runtime->GetActiveSubShaderIndex();
    return active >= 0 && active < runtime->GetSubShaderCount() ? &runtime->GetSubShader(active) : nullptr;
}

// The first motion-vector pass of the shader's active sub-shader, or null.
ShaderPass* FindMotionVectorPass(const Shader& shader, int32_t& index)
{
    const Glintwork::SubShader* subShader = ActiveSubShader(shader);
    if (subShader == nullptr)
        return nullptr;
    for (int32_t p = 0; p < subShader->GetPassCount(); ++p)
        if (subShader->GetPass(p)->GetState().lightMode == kLightModeMotionVectors)
        {
            index = p;
            return subShader->GetPass(p);
        }
    return nullptr;
}

uint32_t MotionVectorMode(const RenderNode& node)
{
    return (node.rendererFlags & RendererData::kMotionVectorsMask) >> RendererData::kMotionVectorsShift;
}

bool HasLastFramePositions(const RenderNode& node)
{
    return (node.rendererFlags & RendererData::kHasLastFramePositions) != 0;
}

bool MatricesNearlyEqual(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a[i] - b[i]) > kStaticTolerance)
            return false;
    return true;
}

// The texture the pass draws into and the depth it tests against: an anti-aliased target's depth cannot
// be shared with a single-sample texture.
struct MotionTarget
{
    RenderTexture* texture = nullptr;
    bool ownDepth = false;
};

MotionTarget AcquireTarget(Camera& camera)
{
    MotionTarget target;
    RenderTexture* current = camera.GetCurrentTarget();
    int32_t width = 0;
    int32_t height = 0;
    if (current != nullptr && current->m_AntiAliasing < 2)
    {
        width = current->m_Width;
        height = current->m_Height;
    }
    else
    {
        const RectInt rect = camera.GetPixelRectRounded();
        width = rect.width;
        height = rect.height;
        target.ownDepth = true;
    }
    TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance();
    if (pool == nullptr)
        return target;
    RenderTexture* texture =
        pool->Acquire(width, height, target.ownDepth ? kOwnDepthCode : 0, kMotionVectorFormat, 0, 0, 0, 1);
    if (texture == nullptr)
        return target;
    if (!texture->CreateIfNeeded())
    {
        pool->Release(texture);
        return target;
    }
    target.texture = texture;
    return target;
}

void DrawCameraMotion(Camera& camera, Material& material, bool ownDepth, const Matrix4x4f& previousVP,
                      const Matrix4x4f& nonJitteredVP, GlobalShaderState& global)
{
    GfxDevice& device = *GfxDeviceInstance();
    auto& base = static_cast<GfxDeviceBase&>(device);
    const Names& names = PropertyNames();
    const GfxMatrixState matrices = GfxMatrixState::Capture(base);
    UnitOrthoProjection::Load(device, 0.0f, camera.GetFar());
    material.SetMatrixProperty(names.previousVP.index, previousVP);
    material.SetMatrixProperty(names.nonJitteredVP.index, nonJitteredVP);
    const Glintwork::SubProgram* vertex = material.ApplyPass(ownDepth ? kOwnDepthPass : kSharedDepthPass, global);
    DrawViewportQuad(device, camera, vertex, 0.0f, 0.0f, 1.0f, 1.0f, camera.GetNear());
    matrices.Restore(base);
}

void AddEntries(MotionVectorRenderLoop& loop, ShaderPass& defaultPass, int32_t defaultPassIndex,
                const Matrix4x4f& previousVP, const Matrix4x4f& nonJitteredVP)
{
    const RenderNodeQueue& nodes = *loop.context->visibleNodes;
    for (size_t i = 0; i < loop.objects.size(); ++i)
    {
        const RenderObjectRecord& record = loop.objects[i];
        const RenderNode& node = nodes.GetNode(uint32_t(record.nodeIndex));
        const uint32_t mode = MotionVectorMode(node);
        if (mode == 0)
            continue;
        int32_t ownIndex = 0;
        ShaderPass* own = record.shader != nullptr ? FindMotionVectorPass(*record.shader, ownIndex) : nullptr;
        if (!HasLastFramePositions(node) && own == nullptr && mode != kMotionAlways &&
            MatricesNearlyEqual(node.worldMatrix, node.prevWorldMatrix))
            continue;
        MotionVectorEntry entry{
            loop.materialData, loop.materialData->shader, &defaultPass, defaultPassIndex, int32_t(i),
            previousVP,        node.prevWorldMatrix,      nonJitteredVP};
        if (own != nullptr)
        {
            entry.material = node.materials[record.materialIndex].sharedData;
            entry.shader = record.shader;
            entry.pass = own;
            entry.passIndex = ownIndex;
        }
        loop.entries.push_back(entry);
    }
}

void SortJob(void* userData)
{
    MotionVectorRenderLoop& loop = *static_cast<MotionVectorRenderLoop*>(userData);
    std::sort(loop.entries.begin(), loop.entries.end(),
              MotionVectorLess{loop.objects.data(), loop.context->visibleNodes});
}

float SignOf(float value)
{
    if (value == 0.0f)
        return 0.0f;
    return value < 0.0f ? -1.0f : 1.0f;
}

void MotionVectorDrawJob(GfxDeviceAsyncCommand::ArgScratch* argScratch, const GfxDeviceAsyncCommand::Arg* argument)
{
    auto& scratch = *static_cast<MotionVectorRenderLoopScratch*>(argScratch);
    const auto& loop = *static_cast<const MotionVectorRenderLoop*>(argument);
    const RenderNodeQueue& nodes = *loop.context->visibleNodes;
    const Names& names = PropertyNames();
    DrawBatcher batcher(&scratch, nodes, false, false);
    for (uint32_t i = scratch.first; i < scratch.end; ++i)
    {
        const MotionVectorEntry& entry = loop.entries[i];
        const RenderObjectRecord& record = loop.objects[size_t(entry.recordIndex)];
        const RenderNode& node = nodes.GetNode(uint32_t(record.nodeIndex));
        batcher.Flush();
        SetNodeLODFade(*batcher.binding.builtins, scratch.passState.keywords, SignOf(node.lodFade));
        SetWorldTransformSign(*batcher.binding.builtins, (node.transformType & RenderNode::kFlipsCulling) != 0);
        const bool lastPositions = HasLastFramePositions(node);
        ShaderPropertySheet& sheet = batcher.sheet;
        sheet.SetFloatValue(names.hasLastPositionData.index, lastPositions ? 1.0f : 0.0f);
        sheet.SetFloatValue(names.forceNoMotion.index, MotionVectorMode(node) == kMotionAlways ? 1.0f : 0.0f);
        sheet.SetFloatValue(names.depthBias.index, kDepthBias);
        sheet.SetMatrixValue(names.nonJitteredVP.index, entry.nonJitteredViewProjection.GetPtr());
        sheet.SetMatrixValue(names.previousVP.index, entry.previousViewProjection.GetPtr());
        sheet.SetMatrixValue(names.previousM.index, entry.previousWorld.GetPtr());
        DrawRenderNodePass(batcher, scratch.passState, *entry.material, entry.shader, *entry.pass,
                           uint32_t(record.nodeIndex), record.subMesh, lastPositions);
    }
    batcher.Flush();
}
} // namespace motionvectordetail

namespace mvd = motionvectordetail;

MotionVectorRenderLoop* MotionVectorRenderLoop::Create(RenderLoopContext& context, SharedMaterialData* materialData)
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(MotionVectorRenderLoop), 16);
    if (memory == nullptr)
        return nullptr;
    auto* loop = new (memory) MotionVectorRenderLoop();
    loop->context = &context;
    loop->materialData = materialData;
    return loop;
}

MotionVectorRenderLoop::~MotionVectorRenderLoop()
{
    if (materialData != nullptr)
        materialData->DropReference(kMemMaterial);
}

MotionVectorRenderLoopScratch* MotionVectorRenderLoopScratch::Create(RenderLoopContext& context,
                                                                     const GlobalShaderState& passState)
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(MotionVectorRenderLoopScratch), 16);
    if (memory == nullptr)
        return nullptr;
    auto* scratch = new (memory) MotionVectorRenderLoopScratch();
    scratch->passState.CopyFrom(passState);
    context.AddReference();
    scratch->context = &context;
    return scratch;
}

void MotionVectorRenderLoopScratch::AfterJobRan()
{
    if (context != nullptr)
        context->DropReference(kMemTempJobAlloc);
    context = nullptr;
}

bool IsMotionVectorsSupported()
{
    const Shader* shader = mvd::SettingsShader();
    const GraphicsCaps* caps = GraphicsCapsInstance();
    return shader != nullptr && shader->IsSupported() && caps != nullptr &&
           caps->supportsRenderTextureFormat[mvd::kMotionVectorFormat];
}

Matrix4x4f ComputeNonJitteredViewProjection(const Camera& camera)
{
    Matrix4x4f projection = camera.GetProjectionMatrix();
    const GfxDevice* executing = ExecutingGfxDeviceInstance();
    if (executing == nullptr)
        executing = GfxDeviceInstance();
    const bool minusOneToOne = GraphicsCapsInstance()->usesMinusOneToOneDepth;
    if (executing != nullptr)
        executing->ComputeDeviceProjection(projection, minusOneToOne, !minusOneToOne);
    projection.MultiplyInPlace(camera.GetWorldToCameraMatrix());
    return projection;
}

bool MotionVectorLess::operator()(const MotionVectorEntry& a, const MotionVectorEntry& b) const
{
    const RenderObjectRecord& ra = objects[a.recordIndex];
    const RenderObjectRecord& rb = objects[b.recordIndex];
    const RenderNode& na = nodes->GetNode(uint32_t(ra.nodeIndex));
    const RenderNode& nb = nodes->GetNode(uint32_t(rb.nodeIndex));
    if (na.sortingKey != nb.sortingKey)
        return na.sortingKey < nb.sortingKey;
    if (ra.renderQueue != rb.renderQueue)
        return ra.renderQueue < rb.renderQueue;
    const uint32_t coarseA = std::bit_cast<uint32_t>(ra.sortDistance) >> 24;
    const uint32_t coarseB = std::bit_cast<uint32_t>(rb.sortDistance) >> 24;
    if (coarseA != coarseB)
        return coarseA < coarseB;
    if (ra.batchKey != rb.batchKey)
        return ra.batchKey > rb.batchKey;
    if (ra.sortDistance != rb.sortDistance)
        return ra.sortDistance > rb.sortDistance;
    if (na.canvasOrder != nb.canvasOrder)
        return uint16_t(na.canvasOrder) > uint16_t(nb.canvasOrder);
    return a.recordIndex < b.recordIndex;
}

void ExecuteMotionVectorLoop(MotionVectorRenderLoop& loop, JobGroupHandle& sortFence)
{
    GlobalShaderState* passState = GlobalShaderStateInstance();
    if (passState == nullptr)
        return;
    const dynamic_array<ForwardChunkRange> ranges =
        ComputeForwardChunks(uint32_t(loop.entries.size()), GetJobWorkerCount());
    dynamic_array<GfxDeviceAsyncCommand::ArgScratch*> scratches(kMemTempAlloc);
    for (const ForwardChunkRange& range : ranges)
    {
        MotionVectorRenderLoopScratch* scratch = MotionVectorRenderLoopScratch::Create(*loop.context, *passState);
        if (scratch == nullptr)
            break;
        scratch->first = range.first;
        scratch->end = range.end;
        scratches.push_back(scratch);
    }
    GfxDeviceInstance()->ExecuteAsyncCommand(int32_t(scratches.size()), &mvd::MotionVectorDrawJob, scratches.data(),
                                             &loop, sortFence);
    for (GfxDeviceAsyncCommand::ArgScratch* scratch : scratches)
        scratch->DropReference(kMemTempJobAlloc);
}

void RenderMotionVectors(RenderLoopContext& context)
{
    Camera& camera = *context.camera;
    const uint32_t wanted = kDepthTextureModeDepth | kDepthTextureModeMotionVectors;
    if ((camera.m_DepthTextureMode & wanted) != wanted || !IsMotionVectorsSupported())
        return;
    Shader* shader = mvd::SettingsShader();
    const Glintwork::SubShader* subShader = mvd::ActiveSubShader(*shader);
    if (subShader == nullptr || subShader->GetPassCount() < mvd::kPassesNeeded)
        return;
    GetBuiltinShaderMaterial(PPtr<Shader>(shader->GetInstanceID()), mvd::s_Material, mvd::kPassesNeeded);
    Material* material = mvd::s_Material;
    if (material == nullptr || material->GetShaderInstanceID() != shader->GetInstanceID())
        return;
    SharedMaterialData* materialData = material->RetainSharedData();
    if (materialData == nullptr)
        return;
    const Matrix4x4f previousVP = camera.GetPreviousViewProjection();
    const Matrix4x4f nonJitteredVP = ComputeNonJitteredViewProjection(camera);
    int32_t passIndex = 0;
    ShaderPass* pass = mvd::FindMotionVectorPass(*shader, passIndex);
    if (pass == nullptr)
    {
        materialData->DropReference(kMemMaterial);
        return;
    }
    const mvd::MotionTarget target = mvd::AcquireTarget(camera);
    GlobalShaderState* global = GlobalShaderStateInstance();
    if (target.texture == nullptr || global == nullptr)
    {
        if (target.texture != nullptr)
            TemporaryRenderTexturePoolInstance()->Release(target.texture);
        materialData->DropReference(kMemMaterial);
        return;
    }
    camera.GetRenderLoop().SetTarget(kTargetSlotMotionVectors, target.texture);
    RenderSurfaceBase* color = target.texture->GetColorSurface();
    RenderSurfaceBase* depth = target.ownDepth ? target.texture->GetDepthSurface() : CameraTargetDepthSurface(camera);
    RenderTexture::SetActiveTargets(1, &color, depth, &target.texture, 0, -1, 0, 0);

    mvd::DrawCameraMotion(camera, *material, target.ownDepth, previousVP, nonJitteredVP, *global);

    MotionVectorRenderLoop* loop = MotionVectorRenderLoop::Create(context, materialData);
    if (loop == nullptr)
        materialData->DropReference(kMemMaterial);
    else
    {
        loop->objects = context.opaqueObjects;
        loop->entries.reserve(loop->objects.size());
        mvd::AddEntries(*loop, *pass, passIndex, previousVP, nonJitteredVP);
        JobGroupHandle fence;
        ScheduleJob(fence, &mvd::SortJob, loop);
        ExecuteMotionVectorLoop(*loop, fence);
        WaitForJobGroup(fence);
        loop->DropReference(kMemTempJobAlloc);
    }
    ActivateCameraTarget(camera);
    target.texture->SetGlobalTexture(global->properties, mvd::PropertyNames().texture.index);
}
