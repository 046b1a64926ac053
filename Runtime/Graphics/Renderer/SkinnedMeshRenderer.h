#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Graphics/Renderer/Renderer.h"

class GfxBuffer;
class GfxDevice;
class GPUSkinPoseBuffer;
class Mesh;
class SharedGfxBuffer;
class Transform;
struct GeometryJob;
struct SkinMeshInfo;
struct SkinPoseJob;
namespace Tessaly
{
class Component;
}

// The renderer of a mesh deformed by bones and blend shapes, and the preparation of its frame's skinning
// record: the bones (transforms, or an animator's skeleton it binds to), the bone matrices, the blend-shape
// weights that apply, the output buffer the deformed vertices go to, and the choice between the GPU and a
// CPU geometry job. In the skinning list from its load until its clean-up. Main thread; the records go to
// job threads.
class SkinnedMeshRenderer : public Renderer
{
    TESSALY_DECLARE_OBJECT_CLASS(SkinnedMeshRenderer)

public:
    static constexpr int32_t kClassID = 137;
    static constexpr RendererType kSkinnedMeshRendererType = RendererType(2);

    enum PrepareFlags : uint32_t
    {
        kNoOutputBuffer = 1,
        kFillCPUOutput = 2,
        kAllowGPU = 8,
    };

    SkinnedMeshRenderer(MemLabel label, ObjectCreationMode creationMode);
    // Gives back its buffers.
    ~SkinnedMeshRenderer() override;

    // Leaves the skinning list, ends its pending job and drops its binding.
    void CleanupBeforeDestroy() override;
    // Resolves the stored mesh and joins the skinning list.
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    // After the renderer fields: "m_Quality" (int), "m_Mesh" (PPtr<Mesh>), "m_Bones" (vector of
    // PPtr<Transform>), "m_BlendShapeWeights" (vector of float), "m_RootBone" (PPtr<Transform>).
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS
    // The mesh's own bounds.
    void UpdateLocalAABB() override;
    // A node that draws the mesh with the vertices of the last skinning pass, placed at the root bone
    // (without its scale) when bones deformed them; no node without a mesh.
    int32_t FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry) override;

    // The mesh, resolved now; its channel count sizes the weights that can apply.
    void SetMesh(Mesh* mesh);
    const PPtr<Mesh>& GetMesh() const { return m_Mesh; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    // One transform per bind pose.
    dynamic_array<PPtr<Transform>>& GetBones() { return m_Bones; }
    int32_t GetQuality() const { return m_Quality; }
    // 1, 2 or 4 bones per vertex; 0 takes the quality level's.
    void SetQuality(int32_t bonesPerVertex) { m_Quality = bonesPerVertex; }
    dynamic_array<float>& GetBlendShapeWeights() { return m_BlendShapeWeights; }
    void SetRootBone(Transform* root);
    const PPtr<Transform>& GetRootBone() const { return m_RootBone; }
    // The root bone, else the renderer's effective transform.
    Transform* GetActualRootBone() const;
    void SetGPUPoseBuffer(GPUSkinPoseBuffer* buffer) { m_PoseBuffer = buffer; }
    SharedGfxBuffer* GetOutputBuffer() const { return m_OutputBuffer; }
    const dynamic_array<uint8_t>& GetCPUOutput() const { return m_CPUOutput; }
    const dynamic_array<int32_t>& GetSkeletonBoneIndices() const { return m_SkeletonBoneIndices; }

    // At the list's end; nothing when listed already.
    void AddToSkinningList();
    void RemoveFromSkinningList();
    static SkinnedMeshRenderer* FirstInSkinningList();
    SkinnedMeshRenderer* NextInSkinningList() const { return m_Next; }

    void BindSkeleton();
    void ReleaseSkeletonBinding();
    bool CanSkinOnGPU() const;
    // World matrices of the bones (or the animator's pose); false when none can be had.
    bool CalculateBoneMatrices(Matrix4x4f* matrices, int32_t count);
    // root × bone × bind pose for each bone.
    bool CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* matrices, int32_t count);

    // The frame's record, or null when the renderer is skipped. jobGroup, when given, takes the pose job.
    SkinMeshInfo* PrepareSkin(uint32_t flags, JobGroupHandle* jobGroup = nullptr);
    // The same with the mesh's GPU bone weights when the record skins on the GPU.
    SkinMeshInfo* PrepareSkinForGPU(uint32_t flags, JobGroupHandle* jobGroup = nullptr);
    // Matrices and weights for sampling the skinned surface, without output.
    SkinMeshInfo* PrepareSkinForSampling(const Matrix4x4f& root);
    // Skins on the GPU and releases the record, or appends the CPU geometry job that will (jobs must have
    // room for one more; they run SkinningGeometryJob).
    void SubmitSkin(SkinMeshInfo& info, bool isLast, GfxDevice& device, GeometryJob* jobs, int32_t& jobCount);
    // Ends the renderer's pending geometry job.
    void FinishSkinningJob();

private:
    static void StaticInitialize();
    // The mesh has already unlinked the node.
    static void OnMeshDeleted(Object* receiver, int32_t messageID, MessageData* data);
    // Listens on the bound animator: its rebind event and its destruction drop the binding.
    static void OnMeshEvent(void* userData, Object* object, ObjectEventKind kind);
    int32_t CountApplyingWeights() const;
    enum SkinningDecision
    {
        kSkipRenderer,
        kNoSkinning,
        kSkinning,
    };
    SkinningDecision DecideSkinning();
    SkinPoseJob* CreatePoseJob(Matrix4x4f* matrices, int32_t count, bool holdMeshData);
    bool PrepareMatrices(SkinMeshInfo& info, const Matrix4x4f& root, JobGroupHandle* jobGroup);
    // The record's bones, matrices (relative to root, or to the actual root bone when root is null) and
    // blend shape weights, as every preparation starts; null when the renderer is skipped or its bones
    // do not fit its mesh.
    SkinMeshInfo* PrepareSkinInputs(bool allowGPU, const Matrix4x4f* root, JobGroupHandle* jobGroup);
    void FillSource(SkinMeshInfo& info) const;
    bool PrepareOutputBuffer(const SkinMeshInfo& info);

    // The skinning list, intrusive and doubly linked.
    SkinnedMeshRenderer* m_Previous = nullptr;
    SkinnedMeshRenderer* m_Next = nullptr;
    bool m_Listed = false;

    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh = nullptr;
    UserListNode m_MeshNode{this};
    dynamic_array<PPtr<Transform>> m_Bones;
    PPtr<Transform> m_RootBone;
    int32_t m_Quality = 0;
    dynamic_array<float> m_BlendShapeWeights;
    int32_t m_BlendShapeChannelCount = 0;

    // The skeleton binding.
    Tessaly::Component* m_Animator = nullptr;
    int32_t m_RootSkeletonIndex = 0;
    dynamic_array<int32_t> m_SkeletonBoneIndices;
    JobGroupHandle m_PoseJobFence;

    SharedGfxBuffer* m_OutputBuffer = nullptr;
    dynamic_array<uint8_t> m_CPUOutput;
    GPUSkinPoseBuffer* m_PoseBuffer = nullptr;
    uint32_t m_GeometryJobFence = 0;
    // The last record's vertices are relative to the root bone.
    bool m_OutputRelativeToRoot = false;
};

// The frame's skinning pass over the skinning list: records prepared (mode 8), then submitted in list
// order, the CPU ones as geometry jobs. Main thread, once a frame.
void UpdateAllSkinnedMeshes();
