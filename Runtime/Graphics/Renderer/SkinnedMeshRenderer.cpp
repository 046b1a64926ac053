#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"

#include <algorithm>
#include <new>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Geometry/ChannelInfo.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/SkinningAnimation.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderNode.h"
#include "Runtime/Graphics/Mesh/BlendShapes.h"
#include "Runtime/Graphics/Mesh/DeformSkinnedMesh.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/MeshBuffers.h"
#include "Runtime/Graphics/Mesh/SharedGfxBuffer.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/Graphics/Mesh/SkinMeshInfo.h"
#include "Runtime/Graphics/Renderer/RendererTransfer.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderNode.h"
#include "Runtime/Graphics/Renderer/SkinningSettings.h"
#include "Runtime/Transform/Transform.h"

namespace skinnedmeshrendererdetail
{
SkinnedMeshRenderer* s_First = nullptr;
SkinnedMeshRenderer* s_Last = nullptr;

constexpr int32_t kStaticUsage = 0;
constexpr int32_t kDynamicUsage = 1;
constexpr int32_t kStreamUsage = 2;
constexpr int32_t kGPUSkinnedUsage = 3;

// Runs a pose job scheduled after the animator's evaluation, then frees it.
void RunPoseJob(void* data)
{
    SkinPoseJob* job = static_cast<SkinPoseJob*>(data);
    if (SkinningAnimation* animation = GetSkinningAnimation())
        animation->EvaluatePose(*job);
    if (job->sharedMeshData != nullptr)
        job->sharedMeshData->DropReference(kMemVertexData);
    job->~SkinPoseJob();
    TESSALY_FREE(kMemTempJobAlloc, job);
}

uint32_t PathHash(const Transform& from, const Transform& to)
{
    const EngineString path = to.GetPathRelativeTo(&from);
    return ~UpdateCRC32(0xFFFFFFFFu, path.data(), path.size());
}
} // namespace skinnedmeshrendererdetail

ClassTypeRecord SkinnedMeshRenderer::s_TypeRecord;

void SkinnedMeshRenderer::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<SkinnedMeshRenderer>(&Renderer::s_TypeRecord, kClassID, "SkinnedMeshRenderer", "", false);
    registration.isSealed = 1;
    registration.staticInitialize = &SkinnedMeshRenderer::StaticInitialize;
    GetTypeRegistry().RegisterClass(registration);
}

void SkinnedMeshRenderer::StaticInitialize()
{
    GetMessageRegistry().RegisterHandler(s_TypeRecord, kOnDidModifyMeshDelete, &SkinnedMeshRenderer::OnMeshDeleted,
                                         nullptr);
}

void SkinnedMeshRenderer::OnMeshDeleted(Object* receiver, int32_t, MessageData*)
{
    SkinnedMeshRenderer& renderer = *static_cast<SkinnedMeshRenderer*>(receiver);
    renderer.ReleaseSkeletonBinding();
    renderer.m_CachedMesh = nullptr;
    renderer.m_BlendShapeChannelCount = 0;
}

template <class TransferFunction> void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Renderer::Transfer(transfer);
    transfer.Transfer(m_Quality, "m_Quality");
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones");
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(SkinnedMeshRenderer)

SkinnedMeshRenderer::SkinnedMeshRenderer(MemLabel label, ObjectCreationMode creationMode)
    : Renderer(label, creationMode, kSkinnedMeshRendererType), m_Bones(kMemRenderer), m_BlendShapeWeights(kMemRenderer),
      m_SkeletonBoneIndices(kMemRenderer), m_CPUOutput(kMemRenderer)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    RemoveFromSkinningList();
    FinishSkinningJob();
    ReleaseSkeletonBinding();
    if (m_OutputBuffer != nullptr)
        m_OutputBuffer->Release();
    if (m_PoseBuffer != nullptr)
        if (GfxDevice* device = GfxDeviceInstance())
            device->DeleteGPUSkinPoseBuffer(m_PoseBuffer);
}

void SkinnedMeshRenderer::CleanupBeforeDestroy()
{
    RemoveFromSkinningList();
    FinishSkinningJob();
    ReleaseSkeletonBinding();
    m_MeshNode.Clear();
    Renderer::CleanupBeforeDestroy();
}

void SkinnedMeshRenderer::AwakeAfterLoad(AwakeMode awakeMode)
{
    Renderer::AwakeAfterLoad(awakeMode);
    SetMesh(m_Mesh.Dereference());
    AddToSkinningList();
}

void SkinnedMeshRenderer::UpdateLocalAABB()
{
    m_RendererData.localAABB =
        m_CachedMesh != nullptr ? m_CachedMesh->GetLocalAABB() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

int32_t SkinnedMeshRenderer::FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry)
{
    if (m_CachedMesh == nullptr)
        return -1;
    m_CachedMesh->PrepareForNodes();
    SkinnedMeshRenderNodeData* data = AllocateSkinnedMeshNodeData(*entry.allocator);
    if (data == nullptr)
        return -1;
    const int32_t index = FillRenderNodeData(nodes, entry);
    if (index < 0)
        return -1;
    RenderNode& node = nodes[index];
    InstallSkinnedMeshNodeData(node, *data, *m_CachedMesh, m_OutputBuffer, GetInstanceID());
    if (m_OutputBuffer != nullptr && m_OutputRelativeToRoot)
    {
        const Transform* root = GetActualRootBone();
        node.worldMatrix = root != nullptr ? root->GetLocalToWorldMatrixNoScale() : Matrix4x4f::identity;
        node.transformType = kNoScaleTransform;
    }
    return index;
}

void SkinnedMeshRenderer::SetMesh(Mesh* mesh)
{
    ReleaseSkeletonBinding();
    m_Mesh = mesh;
    m_CachedMesh = mesh;
    m_BlendShapeChannelCount = mesh != nullptr ? int32_t(mesh->GetBlendShapeData().channels.size()) : 0;
    m_MeshNode.Clear();
    if (mesh != nullptr)
        mesh->GetUsers().AddUser(m_MeshNode);
    BoundsChanged();
}

void SkinnedMeshRenderer::SetRootBone(Transform* root)
{
    m_RootBone = root;
    ReleaseSkeletonBinding();
}

Transform* SkinnedMeshRenderer::GetActualRootBone() const
{
    if (Transform* root = m_RootBone.Dereference())
        return root;
    return GetEffectiveTransform();
}

void SkinnedMeshRenderer::AddToSkinningList()
{
    using namespace skinnedmeshrendererdetail;
    if (m_Listed)
        return;
    m_Previous = s_Last;
    m_Next = nullptr;
    (s_Last != nullptr ? s_Last->m_Next : s_First) = this;
    s_Last = this;
    m_Listed = true;
}

void SkinnedMeshRenderer::RemoveFromSkinningList()
{
    using namespace skinnedmeshrendererdetail;
    if (!m_Listed)
        return;
    (m_Previous != nullptr ? m_Previous->m_Next : s_First) = m_Next;
    (m_Next != nullptr ? m_Next->m_Previous : s_Last) = m_Previous;
    m_Previous = m_Next = nullptr;
    m_Listed = false;
}

SkinnedMeshRenderer* SkinnedMeshRenderer::FirstInSkinningList()
{
    return skinnedmeshrendererdetail::s_First;
}

// Skeleton binding ----------------------------------------------------------------------------------------

void SkinnedMeshRenderer::ReleaseSkeletonBinding()
{
    if (m_Animator != nullptr)
        Object::RemoveEvent(m_Animator, &SkinnedMeshRenderer::OnMeshEvent, this);
    WaitForJobGroup(m_PoseJobFence);
    m_PoseJobFence.Clear();
    m_SkeletonBoneIndices.release();
    m_Animator = nullptr;
}

void SkinnedMeshRenderer::OnMeshEvent(void* userData, Object*, ObjectEventKind kind)
{
    SkinnedMeshRenderer& renderer = *static_cast<SkinnedMeshRenderer*>(userData);
    // An animator going away takes its listeners with it: the binding forgets it without unlinking.
    if (kind == kObjectEventDestroy)
        renderer.m_Animator = nullptr;
    if (kind == kObjectEventDestroy || kind == kObjectEventAnimatorRebind)
        renderer.ReleaseSkeletonBinding();
}

void SkinnedMeshRenderer::BindSkeleton()
{
    using namespace skinnedmeshrendererdetail;
    ReleaseSkeletonBinding();
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return;
    dynamic_array<uint32_t>& hashes = mesh->GetBoneNameHashes();
    const size_t bindPoses = mesh->GetSharedMeshData().m_BindPose.size();
    if (hashes.size() != bindPoses)
    {
        ErrorStringObject("Bones do not match bindpose.", mesh->GetInstanceID());
        return;
    }
    GameObject* gameObject = GetGameObjectPtr();
    SkinningAnimation* animation = GetSkinningAnimation();
    Tessaly::Component* animator =
        gameObject != nullptr ? GetComponentInParents(*gameObject, kAnimatorClassID) : nullptr;
    if (animator == nullptr || animation == nullptr)
        return;
    WaitForJobGroup(m_PoseJobFence);

    int32_t rootIndex = 0;
    if (animator->GetGameObjectPtr() != gameObject)
    {
        uint32_t rootHash = mesh->GetRootBoneNameHash();
        Transform* animatorTransform = static_cast<Transform*>(animator->GetGameObject().FindTransform());
        Transform* own = GetEffectiveTransform();
        if (rootHash == 0 && animatorTransform != nullptr && own != nullptr)
            rootHash = PathHash(*animatorTransform, *own);
        if (rootHash == 0 || !animation->GetSkeletonIndices(*animator, &rootHash, 1, &rootIndex))
            return;
    }
    m_RootSkeletonIndex = rootIndex;
    m_SkeletonBoneIndices.resize_fill(bindPoses, 0);
    if (!animation->GetSkeletonIndices(*animator, hashes.data(), int32_t(hashes.size()), m_SkeletonBoneIndices.data()))
        m_SkeletonBoneIndices.release();
    m_Animator = animator;
    Object::AddEvent(animator, &SkinnedMeshRenderer::OnMeshEvent, this);
}

// Bone matrices -------------------------------------------------------------------------------------------

SkinPoseJob* SkinnedMeshRenderer::CreatePoseJob(Matrix4x4f* matrices, int32_t count, bool holdMeshData)
{
    if (m_SkeletonBoneIndices.empty())
        BindSkeleton();
    if (m_SkeletonBoneIndices.empty() || GetSkinningAnimation() == nullptr)
        return nullptr;
    void* memory = TESSALY_MALLOC(kMemTempJobAlloc, sizeof(SkinPoseJob));
    if (memory == nullptr)
        return nullptr;
    SkinPoseJob* job = new (memory) SkinPoseJob();
    job->animator = m_Animator;
    job->boneIndices = m_SkeletonBoneIndices.data();
    job->rootIndex = m_RootSkeletonIndex;
    job->matrixCount = count;
    job->matrices = matrices;
    if (holdMeshData)
    {
        job->sharedMeshData = m_CachedMesh->AcquireSharedMeshData();
        job->bindPoses = job->sharedMeshData->m_BindPose.data();
        job->bindPoseCount = int32_t(job->sharedMeshData->m_BindPose.size());
    }
    return job;
}

bool SkinnedMeshRenderer::CalculateBoneMatrices(Matrix4x4f* matrices, int32_t count)
{
    if (m_Bones.empty())
    {
        if (m_CachedMesh == nullptr || m_CachedMesh->GetSharedMeshData().m_BindPose.empty())
            return false;
        SkinPoseJob* job = CreatePoseJob(matrices, count, false);
        if (job == nullptr)
            return false;
        const bool evaluated = GetSkinningAnimation()->EvaluatePose(*job);
        job->~SkinPoseJob();
        TESSALY_FREE(kMemTempJobAlloc, job);
        return evaluated;
    }
    if (count <= 0 || m_Bones.size() < size_t(count))
        return false;
    bool resolved = false;
    for (int32_t i = 0; i < count; ++i)
    {
        const Transform* bone = m_Bones[i].Dereference();
        matrices[i] = bone != nullptr ? bone->GetLocalToWorldMatrix() : Matrix4x4f::identity;
        resolved |= bone != nullptr;
    }
    return resolved;
}

bool SkinnedMeshRenderer::CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* matrices, int32_t count)
{
    if (!CalculateBoneMatrices(matrices, count))
        return false;
    const dynamic_array<Matrix4x4f>& bindPoses = m_CachedMesh->GetSharedMeshData().m_BindPose;
    for (int32_t i = 0; i < count; ++i)
    {
        Matrix4x4f skin = root;
        skin.MultiplyInPlace(matrices[i]);
        if (size_t(i) < bindPoses.size())
            skin.MultiplyInPlace(bindPoses[i]);
        matrices[i] = skin;
    }
    return true;
}

// Preparation ---------------------------------------------------------------------------------------------

bool SkinnedMeshRenderer::CanSkinOnGPU() const
{
    return m_PoseBuffer != nullptr && CurrentSkinningSettings().gpuSkinning && GraphicsCapsInstance()->hasGPUSkinning;
}

int32_t SkinnedMeshRenderer::CountApplyingWeights() const
{
    int32_t count = std::min<int32_t>(int32_t(m_BlendShapeWeights.size()), m_BlendShapeChannelCount);
    while (count > 0 && !(m_BlendShapeWeights[count - 1] > kBlendShapeWeightEpsilon))
        --count;
    return count;
}

// Bones when the renderer has them, else the skeleton binding, made now when there is none. A mesh whose
// bone names do not match its bind poses cannot be bound: the binding reports it and the renderer is
// skipped.
SkinnedMeshRenderer::SkinningDecision SkinnedMeshRenderer::DecideSkinning()
{
    const SharedMeshData& shared = m_CachedMesh->GetSharedMeshData();
    if (shared.m_BindPose.empty() || shared.m_Skin.empty())
        return kNoSkinning;
    if (m_Bones.empty() && m_SkeletonBoneIndices.empty())
    {
        BindSkeleton();
        if (m_CachedMesh->GetBoneNameHashes().size() != shared.m_BindPose.size())
            return kSkipRenderer;
    }
    return !m_Bones.empty() || !m_SkeletonBoneIndices.empty() ? kSkinning : kNoSkinning;
}

bool SkinnedMeshRenderer::PrepareMatrices(SkinMeshInfo& info, const Matrix4x4f& root, JobGroupHandle* jobGroup)
{
    if (!m_Bones.empty())
        return CalculateSkinMatrices(root, info.boneMatrices, info.boneCount);
    SkinPoseJob* job = CreatePoseJob(info.boneMatrices, info.boneCount, true);
    if (job == nullptr)
        return false;
    JobGroupHandle& fence = jobGroup != nullptr ? *jobGroup : m_PoseJobFence;
    JobGroupHandle& animatorFence = GetSkinningAnimation()->GetAnimatorJobFence(*m_Animator);
    ScheduleJobAfter(fence, &skinnedmeshrendererdetail::RunPoseJob, job, animatorFence);
    animatorFence = fence;
    info.dependencyFence = fence;
    return true;
}

void SkinnedMeshRenderer::FillSource(SkinMeshInfo& info) const
{
    const VertexData& vertices = m_CachedMesh->GetSharedMeshData().m_VertexData;
    const VertexStream& stream = vertices.GetStream(0);
    info.source = vertices.GetDataPtr() != nullptr ? vertices.GetDataPtr() + stream.offset : nullptr;
    info.sourceStride = info.destinationStride = stream.stride;
}

bool SkinnedMeshRenderer::PrepareOutputBuffer(const SkinMeshInfo& info)
{
    using namespace skinnedmeshrendererdetail;
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr)
        return false;
    // A buffer a frame still draws from keeps it; this renderer takes a new one.
    if (m_OutputBuffer != nullptr && !m_OutputBuffer->IsSoleReference())
    {
        const bool index = m_OutputBuffer->GetBuffer()->target == kGfxBufferTargetIndex;
        SharedGfxBuffer* replacement =
            SharedGfxBuffer::Create(index ? device->CreateIndexBuffer() : device->CreateVertexBuffer());
        if (replacement == nullptr)
            return false;
        m_OutputBuffer->Release();
        m_OutputBuffer = replacement;
    }
    if (m_OutputBuffer == nullptr)
    {
        m_OutputBuffer = SharedGfxBuffer::Create(device->CreateVertexBuffer());
        if (m_OutputBuffer == nullptr)
            return false;
    }
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const GfxDeviceRenderer renderer = device->GetRenderer();
    const bool gles = renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x;
    const int32_t usage = info.skinOnGPU                             ? kGPUSkinnedUsage
                          : gles && caps.skinnedOutputUsesStreamMode ? kStreamUsage
                                                                     : kDynamicUsage;
    GfxBuffer& buffer = *m_OutputBuffer->GetBuffer();
    const int64_t size = int64_t(info.destinationStride) * info.vertexCount;
    if (buffer.usage != usage || buffer.size != size)
        device->UpdateBufferData(&buffer, usage, 0, size, nullptr, 0);
    return true;
}

SkinMeshInfo* SkinnedMeshRenderer::PrepareSkinInputs(bool allowGPU, const Matrix4x4f* root, JobGroupHandle* jobGroup)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || mesh->SubMeshCount() == 0)
        return nullptr;
    const int32_t blendShapeCount = CountApplyingWeights();
    const int32_t bindPoseCount = int32_t(mesh->GetSharedMeshData().m_BindPose.size());
    if (bindPoseCount > 0 && !mesh->CheckBoneIndices(bindPoseCount))
    {
        ErrorStringObject("Bone influences do not match bones.", GetInstanceID());
        return nullptr;
    }
    const SkinningDecision decision = DecideSkinning();
    if (decision == kSkipRenderer)
        return nullptr;
    const bool skinning = decision == kSkinning;
    const bool gpu = allowGPU && skinning && blendShapeCount == 0 && CanSkinOnGPU();

    SkinMeshInfo* info = SkinMeshInfo::Allocate(skinning ? bindPoseCount : 0, blendShapeCount, blendShapeCount == 0);
    if (info == nullptr)
        return nullptr;
    info->boneCount = skinning ? bindPoseCount : 0;
    info->blendShapeCount = blendShapeCount;
    info->vertexCount = mesh->GetVertexCount();
    info->skinOnGPU = gpu;

    if (root == nullptr)
        m_OutputRelativeToRoot = skinning;
    if (skinning)
    {
        info->bonesPerVertex = m_Quality != 0 ? m_Quality : CurrentSkinningSettings().bonesPerVertex;
        info->skin = mesh->GetWritableSharedMeshData().GetSkin(info->bonesPerVertex);
        const Transform* rootBone = root == nullptr ? GetActualRootBone() : nullptr;
        const Matrix4x4f rootMatrix = root != nullptr       ? *root
                                      : rootBone != nullptr ? rootBone->GetWorldToLocalMatrixNoScale()
                                                            : Matrix4x4f::identity;
        if (!PrepareMatrices(*info, rootMatrix, jobGroup))
        {
            info->Release();
            return nullptr;
        }
    }
    if (blendShapeCount > 0)
    {
        std::copy(m_BlendShapeWeights.begin(), m_BlendShapeWeights.begin() + blendShapeCount, info->blendShapeWeights);
        info->blendShapes = &mesh->GetBlendShapeData();
    }
    return info;
}

SkinMeshInfo* SkinnedMeshRenderer::PrepareSkin(uint32_t flags, JobGroupHandle* jobGroup)
{
    SkinMeshInfo* info = PrepareSkinInputs((flags & kAllowGPU) != 0, nullptr, jobGroup);
    if (info == nullptr)
        return nullptr;
    FillSource(*info);
    if ((flags & kNoOutputBuffer) == 0 && !PrepareOutputBuffer(*info))
    {
        info->Release();
        return nullptr;
    }
    if (info->skinOnGPU)
        return info;
    const VertexData& vertices = m_CachedMesh->GetSharedMeshData().m_VertexData;
    info->skinNormals = vertices.HasChannel(kVertexChannelNormal);
    info->skinTangents = vertices.HasChannel(kVertexChannelTangent);
    info->normalOffset = vertices.GetChannel(kVertexChannelNormal).offset;
    info->tangentOffset = vertices.GetChannel(kVertexChannelTangent).offset;
    if ((flags & kFillCPUOutput) != 0)
    {
        m_CPUOutput.resize_fill(size_t(info->vertexCount) * info->destinationStride, 0);
        info->destination = m_CPUOutput.data();
    }
    return info;
}

SkinMeshInfo* SkinnedMeshRenderer::PrepareSkinForGPU(uint32_t flags, JobGroupHandle* jobGroup)
{
    SkinMeshInfo* info = PrepareSkin(flags, jobGroup);
    if (info != nullptr && info->skinOnGPU)
        info->gpuBoneWeights = m_CachedMesh->GetGPUBoneWeights(info->bonesPerVertex);
    return info;
}

SkinMeshInfo* SkinnedMeshRenderer::PrepareSkinForSampling(const Matrix4x4f& root)
{
    return PrepareSkinInputs(false, &root, nullptr);
}

// Submission ----------------------------------------------------------------------------------------------

void SkinnedMeshRenderer::FinishSkinningJob()
{
    if (m_GeometryJobFence == 0)
        return;
    if (GfxDevice* device = GfxDeviceInstance())
        device->EndGeometryJob(m_GeometryJobFence);
    m_GeometryJobFence = 0;
}

void SkinnedMeshRenderer::SubmitSkin(SkinMeshInfo& info, bool isLast, GfxDevice& device, GeometryJob* jobs,
                                     int32_t& jobCount)
{
    GfxBuffer* output = m_OutputBuffer != nullptr ? m_OutputBuffer->GetBuffer() : nullptr;
    if (info.skinOnGPU)
    {
        WaitForJobGroup(info.dependencyFence);
        device.UpdateSkinPoseBuffer(m_PoseBuffer, info.boneMatrices, info.boneCount);
        MeshBuffers buffers;
        m_CachedMesh->GetMeshBuffers(buffers, m_CachedMesh->GetChannelMask(), nullptr, 0);
        device.SkinOnGPU(buffers.streams, buffers.streamCount, info.gpuBoneWeights, m_PoseBuffer, output,
                         int32_t(info.vertexCount), info.bonesPerVertex, m_CachedMesh->GetChannelMask(), isLast);
        GfxDeviceStats& stats = device.GetFrameStats();
        stats.skinnedMeshes += 1;
        stats.skinnedVertices += int32_t(info.vertexCount);
        info.Release();
        return;
    }
    info.sharedMeshData = m_CachedMesh->AcquireSharedMeshData();
    m_GeometryJobFence = device.AllocateGeometryJobFence();
    const int32_t bytes = output != nullptr ? int32_t(output->size) : 0;
    jobs[jobCount++] = GeometryJob{m_GeometryJobFence, &info.job, output, 0, bytes, nullptr, 0, 0};
}

void UpdateAllSkinnedMeshes()
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr)
        return;
    struct Prepared
    {
        SkinnedMeshRenderer* renderer;
        SkinMeshInfo* info;
    };
    dynamic_array<Prepared> prepared(kMemTempAlloc);
    for (SkinnedMeshRenderer* r = SkinnedMeshRenderer::FirstInSkinningList(); r != nullptr; r = r->NextInSkinningList())
        if (SkinMeshInfo* info = r->PrepareSkinForGPU(SkinnedMeshRenderer::kAllowGPU))
        {
            info->releaseAfterUse = true;
            prepared.push_back({r, info});
        }
    if (prepared.empty())
        return;
    dynamic_array<GeometryJob> jobs(kMemTempAlloc);
    jobs.resize_fill(prepared.size(), GeometryJob{});
    int32_t jobCount = 0;
    for (size_t i = 0; i < prepared.size(); ++i)
    {
        prepared[i].renderer->FinishSkinningJob();
        prepared[i].renderer->SubmitSkin(*prepared[i].info, i + 1 == prepared.size(), *device, jobs.data(), jobCount);
    }
    if (jobCount > 0)
        device->ScheduleGeometryJobs(&SkinningGeometryJob, jobs.data(), jobCount);
}
