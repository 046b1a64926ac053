#include <algorithm>

#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorPropertyBindings.h"
#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Animation/AvatarRoot.h"
#include "Runtime/Animation/AvatarTransformBindings.h"
#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Director/StageEntry.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Playables/AnimationLayerMixerPlayable.h"
#include "Runtime/Animation/Playables/AnimatorControllerPlayable.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GameCode/GameTimeService.h"
#include "Runtime/Transform/RendererVisibility.h"
#include "Runtime/Transform/Transform.h"

Transform* OwnTransform(const Animator& animator)
{
    GameObject* gameObject = animator.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransform()) : nullptr;
}

kinetra::PoseEvalOutput PoseView(const AnimatorAvatarData& data)
{
    kinetra::PoseEvalOutput pose;
    const kinetra::AvatarEvalOutput& output = *data.m_EvalOutput;
    pose.m_Values = output.m_Values;
    pose.m_ValueMask = output.m_ValueMask;
    pose.m_MotionOutput = output.m_MotionOutput;
    pose.m_HumanPose = output.m_HumanPose;
    pose.m_SecondHumanPose = output.m_BaseHumanPose;
    return pose;
}

void Animator::Rebind()
{
    GameObject* gameObject = GetGameObjectPtr();
    if ((m_Activity & kWriteBackActive) != 0 || gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    ClearBindings();
    SetupAvatar();
    if (!m_AvatarData.m_Bound)
        return;
    BindControllerAndClips();
    SetupControllerPlayable();
}

bool Animator::EnsureBound()
{
    if (!IsBound())
        Rebind();
    return IsBound();
}

void Animator::ClearBindings()
{
    if ((m_Activity & kWriteBackActive) != 0)
        return;
    m_Dependencies.Clear();
    m_AvatarLink.Clear();
    // Skinned renderers bound to the skeleton bind again.
    Object::InvokeEvent(this, kObjectEventAnimatorRebind);
    WaitForJobGroup(m_JobFence);
    ReleaseGenericBindings();
    ReleaseAvatarData();
    m_Clips.clear();
    ReleaseControllerBindings();
    m_HasStateMachineBehaviours = false;
    if (m_GraphOutput.IsValid())
        if (auto* node = dynamic_cast<AnimationPlayable*>(m_GraphOutput.record->node))
            node->DestroyStateMachineBehaviours();
    if (!IsActiveAndEnabled())
        Stop();
}

void Animator::ReleaseControllerBindings()
{
    if (m_ControllerPlayable != nullptr)
    {
        m_ControllerPlayable->ReleaseResources();
        m_ControllerPlayable->SetAnimatorController(nullptr);
    }
    if (m_GraphOutput.IsValid())
        if (auto* node = dynamic_cast<AnimationPlayable*>(m_GraphOutput.record->node))
            node->ClearBindings();
    m_ControllerPlayables.clear();
}

// Without an avatar (or one without a constant) an animator of a transform hierarchy plays on an empty
// avatar of its own.
void Animator::SetupAvatar()
{
    Avatar* avatar = GetAvatar();
    const kinetra::AvatarConstant* constant = avatar != nullptr ? avatar->GetAvatarConstant() : nullptr;
    if (avatar != nullptr)
        avatar->GetDependents().AddUser(m_AvatarLink);
    InitializeAvatarData(constant);
}

const kinetra::AvatarConstant* Animator::GetAvatarConstant()
{
    if (!m_AvatarData.m_Bound)
        Rebind();
    return m_AvatarData.m_AvatarConstant;
}

void Animator::InitializeAvatarData(const kinetra::AvatarConstant* avatar)
{
    kinetra::memory::Allocator& allocator = m_AvatarAllocator;
    if (avatar == nullptr)
    {
        // An optimized animator has nothing to drive without an avatar skeleton.
        if (!m_HasTransformHierarchy)
            return;
        m_AvatarData.m_AvatarConstant = kinetra::BuildAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1,
                                                                     kinetra::math::XformIdentity(), allocator);
        m_AvatarData.m_OwnsAvatarConstant = true;
        avatar = m_AvatarData.m_AvatarConstant;
    }
    else
        m_AvatarData.m_AvatarConstant = const_cast<kinetra::AvatarConstant*>(avatar);
    m_AvatarData.m_PersistentState = kinetra::BuildAvatarPersistentState(allocator);
    m_AvatarData.m_FrameInput = kinetra::BuildAvatarFrameInput(allocator);
    m_AvatarData.m_Scratch = kinetra::BuildAvatarScratch(*avatar, allocator);
    m_AvatarData.m_EvalOutput = kinetra::BuildAvatarEvalOutput(*avatar, m_HasTransformHierarchy, allocator);
    if (Transform* root = FindAvatarRoot())
        m_AvatarData.m_AvatarBindings = m_HasTransformHierarchy ? BuildAvatarTransformBindings(*root, *avatar)
                                                                : BuildAvatarTransformBindingsOptimized(*root, *avatar);
    if (Transform* transform = OwnTransform(*this))
    {
        Vector3f position;
        Quaternionf rotation;
        transform->GetPositionAndRotation(position, rotation);
        const Vector3f scale = transform->GetWorldScaleLossy();
        kinetra::math::xform& avatarX = m_AvatarData.m_PersistentState->m_AvatarX;
        avatarX.t = {position.x, position.y, position.z, 0};
        avatarX.q = {rotation.x, rotation.y, rotation.z, rotation.w};
        avatarX.s = {scale.x, scale.y, scale.z, 1};
    }
    m_AvatarData.m_Bound = true;
}

void Animator::ReleaseAvatarData()
{
    kinetra::memory::Allocator& allocator = m_AvatarAllocator;
    AnimatorAvatarData& data = m_AvatarData;
    if (data.m_OwnsAvatarConstant)
        kinetra::ReleaseAvatarConstant(data.m_AvatarConstant, allocator);
    allocator.Deallocate(data.m_FrameInput);
    kinetra::ReleaseAvatarEvalOutput(data.m_EvalOutput, allocator);
    allocator.Deallocate(data.m_PersistentState);
    kinetra::ReleaseAvatarScratch(data.m_Scratch, allocator);
    ReleaseAvatarTransformBindings(data.m_AvatarBindings);
    data = AnimatorAvatarData{};
}

void Animator::CollectAnimationClips()
{
    m_Clips.clear();
    if (m_GraphOutput.IsValid())
    {
        if (auto* node = dynamic_cast<AnimationPlayable*>(m_GraphOutput.record->node))
            node->GetAnimationClips(m_Clips);
    }
    else if (RuntimeAnimatorController* controller = GetRuntimeAnimatorController())
        for (AnimationClip* clip : controller->GetClipTable())
            m_Clips.push_back(clip);
}

// Controllers hand out no binding set of their own, so the animator builds one from the controller's
// clips as it does for a graph of its own. Taken from the controller itself: while rebinding, the
// owned controller playable has no controller and so no clips.
void Animator::BindControllerAndClips()
{
    CollectAnimationClips();
    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    const kinetra::ControllerConstant* constant = controller != nullptr ? controller->GetControllerConstant() : nullptr;
    if (controller == nullptr && !m_GraphOutput.IsValid())
        return;
    if (controller != nullptr)
        UserList::Link(controller->GetDependents(), m_Dependencies);
    else if (auto* node = dynamic_cast<AnimationPlayable*>(m_GraphOutput.record->node))
        node->AddObjectUsers(m_Dependencies);
    ReleaseGenericBindings();
    const std::span<AnimationClip* const> clips =
        controller != nullptr ? controller->GetClipTable() : std::span<AnimationClip* const>(m_Clips);
    m_SetBindings =
        BuildAnimationSetBindings(clips, constant != nullptr ? constant->m_Values.Get() : nullptr, m_Allocator);
    if (m_SetBindings == nullptr)
        return;
    CreateGenericBindings();
    UpdateEvaluationConstants();
}

Transform* Animator::FindAvatarRoot() const
{
    Transform* own = OwnTransform(*this);
    const kinetra::AvatarConstant* avatar = m_AvatarData.m_AvatarConstant;
    if (own == nullptr || avatar == nullptr || avatar->m_AvatarSkeleton.IsNull())
        return own;
    const std::span<const uint32_t> names(avatar->m_SkeletonNameHashes.Get(), avatar->m_SkeletonNameHashCount);
    Transform* found = FindBestMatchingRoot(*avatar->m_AvatarSkeleton, names, *own, m_HasTransformHierarchy);
    return found != nullptr ? found : own;
}

void Animator::CreateGenericBindings()
{
    Transform* root = FindAvatarRoot();
    if (root == nullptr || m_SetBindings->m_ValueConstant == nullptr)
        return;
    m_GenericBindings =
        m_HasTransformHierarchy
            ? BuildAnimatorPropertyBindings(*m_SetBindings, *root, m_AllowConstantClipSamplingOptimization,
                                            m_GenericAllocator, m_AvatarData.m_AvatarConstant)
            : BuildAnimatorPropertyBindingsOptimized(*m_SetBindings, *root, *m_AvatarData.m_AvatarConstant,
                                                     m_AvatarData.m_AvatarBindings,
                                                     m_AllowConstantClipSamplingOptimization, m_GenericAllocator);
    if (m_GenericBindings == nullptr)
        return;
    const kinetra::AvatarConstant& avatar = *m_AvatarData.m_AvatarConstant;
    const bool withMotion = m_ApplyRootMotion || kinetra::IsHumanAvatar(avatar) || avatar.m_RootBoneIndex != -1 ||
                            m_SetBindings->m_HasMotionCurves;
    if (RuntimeAnimatorController* controller = GetRuntimeAnimatorController())
        if (const kinetra::ControllerConstant* constant = controller->GetControllerConstant())
            m_GenericBindings->m_LayerFlags = ComputeLayerRootMotionFlags(*constant, controller->GetClipTable());
    kinetra::AvatarEvalOutput& output = *m_AvatarData.m_EvalOutput;
    kinetra::BuildAvatarOutputValues(output, withMotion, *m_GenericBindings->m_ValueConstant, m_AvatarAllocator);
    kinetra::ValueArrayCopy(*m_GenericBindings->m_DefaultValues, *output.m_Values);
}

void Animator::ReleaseGenericBindings()
{
    if (m_AvatarData.m_EvalOutput != nullptr)
        kinetra::ReleaseAvatarOutputValues(*m_AvatarData.m_EvalOutput, m_AvatarAllocator);
    ReleaseAnimatorPropertyBindings(m_GenericBindings, m_GenericAllocator);
    m_GenericBindings = nullptr;
    ReleaseAnimationSetBindings(m_SetBindings, m_Allocator);
    m_SetBindings = nullptr;
    UpdateEvaluationConstants();
}

void Animator::UpdateEvaluationConstants()
{
    m_EvaluationConstant = EvaluationConstant{};
    if (m_GenericBindings == nullptr)
    {
        m_GraphRootMotion = false;
        return;
    }
    const kinetra::AvatarConstant* avatar = m_AvatarData.m_AvatarConstant;
    m_EvaluationConstant.m_ValueConstant = m_GenericBindings->m_ValueConstant;
    m_EvaluationConstant.m_DefaultValues = m_GenericBindings->m_DefaultValues;
    m_EvaluationConstant.m_Avatar = avatar;
    if (!m_GenericBindings->m_SkeletonBindings.empty())
        m_EvaluationConstant.m_SkeletonBindings = m_GenericBindings->m_SkeletonBindings.data();
    m_EvaluationConstant.m_ClipBindings = m_SetBindings->m_ClipEntries.data();
    m_EvaluationConstant.m_ClipBindingCount = static_cast<uint32_t>(m_SetBindings->m_ClipEntries.size());
    m_EvaluationConstant.m_UseEntryCurveCount = true;
    m_EvaluationConstant.m_GravityWeightIndex = m_SetBindings->m_GravityWeightIndex;
    m_EvaluationConstant.m_ObjectReferenceStride = m_SetBindings->m_ObjectReferenceStride;
    const bool human = avatar != nullptr && kinetra::IsHumanAvatar(*avatar);
    m_EvaluationConstant.m_Human = human;
    m_EvaluationConstant.m_RootMotion = !human && m_AvatarData.m_EvalOutput->m_MotionOutput != nullptr;
}

void Animator::RecomputeVisibility()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    UnregisterRendererCallbacks();
    if (m_CullingMode == kAnimatorAlwaysAnimate)
        m_Visible = true;
    else
    {
        if (Transform* root = OwnTransform(*this))
            CollectRenderersRecursive(*root);
        m_Visible = AnyRendererVisible();
    }
    UpdateGraphPlayState();
}

// The first renderer of each game object of the hierarchy, in hierarchy order.
void Animator::CollectRenderersRecursive(Transform& transform)
{
    RendererVisibility* visibility = GetRendererVisibility();
    if (visibility == nullptr)
        return;
    const GameObject& owner = transform.GetGameObject();
    for (size_t i = 0; i < owner.GetComponentCount(); ++i)
    {
        Tessaly::Component& renderer = owner.GetComponentAtIndex(i);
        if (::IsDerivedFrom(*renderer.GetTypeRecord(), *visibility->GetRendererType()))
        {
            if (Object::AddEvent(&renderer, &Animator::OnRendererEvent, this))
                m_TrackedRenderers.push_back(&renderer);
            break;
        }
    }
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        CollectRenderersRecursive(transform.GetChild(i));
}

void Animator::UnregisterRendererCallbacks()
{
    for (Tessaly::Component* renderer : m_TrackedRenderers)
        Object::RemoveEvent(renderer, &Animator::OnRendererEvent, this);
    std::vector<Tessaly::Component*>().swap(m_TrackedRenderers);
}

bool Animator::AnyRendererVisible() const
{
    RendererVisibility* visibility = GetRendererVisibility();
    return visibility != nullptr &&
           std::any_of(m_TrackedRenderers.begin(), m_TrackedRenderers.end(),
                       [visibility](Tessaly::Component* renderer) { return visibility->IsVisible(*renderer); });
}

void Animator::OnRendererEvent(void* userData, Object* renderer, ObjectEventKind kind)
{
    Animator& animator = *static_cast<Animator*>(userData);
    switch (kind)
    {
    case kObjectEventBecameVisible:
        animator.SetVisible(true);
        break;
    case kObjectEventBecameInvisible:
        animator.SetVisible(animator.AnyRendererVisible());
        break;
    case kObjectEventDestroy:
    {
        std::vector<Tessaly::Component*>& renderers = animator.m_TrackedRenderers;
        const auto found = std::find(renderers.begin(), renderers.end(), renderer);
        if (found != renderers.end())
        {
            *found = renderers.back();
            renderers.pop_back();
        }
        animator.SetVisible(animator.AnyRendererVisible());
        break;
    }
    default:
        break;
    }
}

// Back in view, a culled animator catches up in this frame rather than the next.
void Animator::SetVisible(bool visible)
{
    const bool turnsVisible = visible && !m_Visible;
    m_Visible = visible;
    if (turnsVisible)
    {
        GameTimeService* time = GetGameTimeService();
        const float inverse = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        DirectorGraph* graph = GetGraph();
        if (inverse == 0 || graph == nullptr)
            return;
        if (EnsureBound())
        {
            kinetra::AvatarPersistentState& state = *m_AvatarData.m_PersistentState;
            const bool evaluate = m_CullingMode == kAnimatorCullCompletely || state.m_FirstEval;
            state.m_FirstEval = true;
            state.m_SkeletonPoseOutputReady = false;
            if (m_ControllerPlayable != nullptr)
            {
                AdvanceDirectorGraphTime(*graph, 1.0 / inverse, graph->frameData.timeScale);
                dynamic_array<StageEntry> entries(kMemTempAlloc);
                entries.push_back(StageEntry{graph, this, 0, m_ControllerPlayable, 0});
                AnimatorUpdateStep(entries, evaluate, true, true);
            }
        }
    }
    UpdateGraphPlayState();
}

void Animator::SetupControllerPlayable()
{
    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    if (controller != nullptr)
    {
        if (m_ControllerPlayable == nullptr)
            m_ControllerPlayable =
                AnimationPlayable::Create<AnimatorControllerPlayable>(GetDirectorManager()->GetPools(), m_Allocator);
        m_ControllerPlayable->SetAnimatorController(controller);
        m_GraphOutput = m_ControllerPlayable->GetHandle();
        // Which layers' root motion the controller's layer mixer blends.
        AnimationLayerMixerPlayable* layers = m_ControllerPlayable->GetLayerMixer();
        if (layers != nullptr && m_GenericBindings != nullptr)
            for (int i = 0; i < layers->GetInputCount() && size_t(i) < m_GenericBindings->m_LayerFlags.size(); ++i)
                layers->GetLayerSettings(i).m_RootMotionContributes = m_GenericBindings->m_LayerFlags[size_t(i)] != 0;
    }
    if (m_GraphOutput.IsValid())
        if (auto* node = dynamic_cast<AnimationPlayable*>(m_GraphOutput.record->node))
            m_HasStateMachineBehaviours = node->CreateStateMachineBehaviours(*this);
    if (controller != nullptr && IsActiveAndEnabled())
        Play(m_GraphOutput);
    UpdateEvaluationConstants();
    if (m_GraphOutput.IsValid() && IsBound())
        if (auto* node = dynamic_cast<AnimationPlayable*>(m_GraphOutput.record->node))
        {
            BindEvaluationTree(*node, m_EvaluationConstant);
            kinetra::PoseEvalOutput pose = PoseView(m_AvatarData);
            node->CapturePoses(m_EvaluationConstant, pose);
        }
    CollectControllerPlayables();
}

void Animator::CollectControllerPlayables()
{
    if (!m_GraphOutput.IsValid() || !m_ControllerPlayables.empty())
        return;
    if (auto* node = dynamic_cast<AnimationPlayable*>(m_GraphOutput.record->node))
        node->GetAnimatorControllerPlayables(m_ControllerPlayables);
}

void Animator::DestroyOwnedControllerPlayable()
{
    if (m_ControllerPlayable == nullptr)
        return;
    // The graph must not keep it as a root past the next stage.
    if (const DirectorGraph* graph = GetGraph();
        graph != nullptr &&
        std::find(graph->roots.begin(), graph->roots.end(), m_ControllerPlayable) != graph->roots.end())
        Stop();
    if (m_GraphOutput.IsValid() && m_GraphOutput.record->node == m_ControllerPlayable)
        m_GraphOutput = PlayableHandle::Null();
    std::erase(m_ControllerPlayables, m_ControllerPlayable);
    m_ControllerPlayable->DestroyTree(m_Allocator);
    m_ControllerPlayable = nullptr;
}

void Animator::AttachGraphOutput(Playable* node, int32_t port)
{
    int32_t index = port;
    while (node != nullptr && node->GetKind() != kAnimationPlayableKind)
    {
        node = index >= 0 && index < node->GetOutputCount() ? node->GetOutput(index).m_Node : nullptr;
        index = 0;
    }
    const Playable* current = m_GraphOutput.IsValid() ? m_GraphOutput.record->node : nullptr;
    if (node == current)
        return;
    ClearBindings();
    if (current != nullptr && current == m_ControllerPlayable)
    {
        // Another graph took the controller's place.
        m_Controller = PPtr<RuntimeAnimatorController>();
        DestroyOwnedControllerPlayable();
    }
    m_GraphOutput = node != nullptr ? node->GetHandle() : PlayableHandle::Null();
    auto* animationNode = static_cast<AnimationPlayable*>(node);
    m_GraphRootMotion = animationNode != nullptr && animationNode->HasRootMotion();
}

void Animator::OnGraphTopologyChanged(const FrameData&, Playable* root, int32_t port)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (m_ControllerPlayable != nullptr && m_ControllerPlayable->GetAnimatorController() == nullptr)
        return;
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    AttachGraphOutput(root, port);
    if (!m_GraphOutput.IsValid())
        return;
    auto* node = static_cast<AnimationPlayable*>(m_GraphOutput.record->node);
    // New nodes below the same output: the scene gets its values back before the bindings are made anew
    // for the clips the graph now plays.
    if (node->NeedsRebind() && IsBound())
    {
        const kinetra::ValueArray& values = *m_AvatarData.m_EvalOutput->m_Values;
        WriteFloatBindings(*m_GenericBindings, values);
        WritePPtrBindings(*m_GenericBindings, values);
        WriteTransformBindings(*m_GenericBindings, *m_GenericBindings->m_DefaultValues, OwnTransform(*this));
        m_Clips.clear();
        ReleaseGenericBindings();
        ReleaseControllerBindings();
        BindControllerAndClips();
        SetupControllerPlayable();
    }
    if (IsBound())
    {
        UpdateEvaluationConstants();
        BindEvaluationTree(*node, m_EvaluationConstant);
    }
    m_GraphRootMotion = node->HasRootMotion();
}
