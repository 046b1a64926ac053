#include "Runtime/Animation/Animator.h"

#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Animation/Playables/AnimatorControllerPlayable.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/StateMachineMessageFinders.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/BehaviourTransfer.h"
#include "Runtime/Transform/RendererVisibility.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// Marks the flags tools may not animate.
constexpr uint32_t kNotAnimatableMetaFlag = 0x800000;
// The change flags of "OnTransformChanged" the animator follows.
constexpr uint32_t kAvatarPositionChanged = 0x1;
constexpr uint32_t kAvatarRotationChanged = 0x2;
constexpr uint32_t kAvatarScaleChanged = 0x8;

void ClearAnimatorBindings(Object* receiver, int32_t, MessageData*)
{
    static_cast<Animator*>(receiver)->ClearBindings();
}

void HandleAddedComponent(Object* receiver, int32_t, MessageData* data)
{
    RendererVisibility* visibility = GetRendererVisibility();
    const Object* added = data != nullptr ? data->GetObject<Object>() : nullptr;
    if (visibility != nullptr && added != nullptr && added->IsDerivedFrom(*visibility->GetRendererType()))
        static_cast<Animator*>(receiver)->RecomputeVisibility();
}

void HandleTransformChanged(Object* receiver, int32_t, MessageData* data)
{
    static_cast<Animator*>(receiver)->OnTransformChanged(data != nullptr ? static_cast<uint32_t>(data->value) : 0);
}

} // namespace

void Animator::InitializeClass()
{
    MessageRegistry& messages = GetMessageRegistry();
    messages.RegisterHandler(Animator::s_TypeRecord, kOnDidAddComponent, &HandleAddedComponent,
                             FindTypeByName("Component"));
    messages.RegisterHandler(Animator::s_TypeRecord, kOnTransformChanged, &HandleTransformChanged,
                             FindTypeByName("int"));
    for (const MessageDef* message :
         {&kOnDidModifyAnimatorController, &kOnDidModifyMotion, &kOnDidDeleteMotion, &kOnDidModifyAvatar})
        messages.RegisterHandler(Animator::s_TypeRecord, *message, &ClearAnimatorBindings, nullptr);
    RegisterStateMachineMessageSlots();
}

void Animator::CleanupClass()
{
    ClearStateMachineMessageSlots();
}

ClassTypeRecord Animator::s_TypeRecord;

void Animator::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<Animator>(&DirectorPlayer::s_TypeRecord, kClassID, "Animator", "", false);
    registration.staticInitialize = &Animator::InitializeClass;
    registration.staticCleanup = &Animator::CleanupClass;
    GetTypeRegistry().RegisterClass(registration);
}

Animator::Animator(MemLabel label, ObjectCreationMode creationMode) : DirectorPlayer(label, creationMode) {}

void Animator::CleanupBeforeDestroy()
{
    UnregisterRendererCallbacks();
    ClearBindings();
    DestroyOwnedControllerPlayable();
    DirectorPlayer::CleanupBeforeDestroy();
}

void Animator::AwakeAfterLoad(AwakeMode awakeMode)
{
    DirectorPlayer::AwakeAfterLoad(awakeMode);
    Reinitialize();
}

void Animator::Reinitialize()
{
    if ((m_Activity & kWriteBackActive) != 0)
        return;
    ClearBindings();
    m_GraphOutput = PlayableHandle::Null();
    Rebind();
    RecomputeVisibility();
}

void Animator::ResetToDefaults()
{
    m_ApplyRootMotion = false;
    m_CullingMode = kAnimatorAlwaysAnimate;
    m_UpdateMode = kAnimatorUpdateNormal;
    m_HasTransformHierarchy = true;
}

void Animator::OnDeactivate(DeactivateOperation operation)
{
    DirectorPlayer::OnDeactivate(operation);
    ClearBindings();
    UnregisterRendererCallbacks();
}

void Animator::RegisterWithManagers()
{
    DirectorPlayer::RegisterWithManagers();
    if (IsActiveAndEnabled() && m_ControllerPlayable != nullptr)
        Play(m_ControllerPlayable->GetHandle());
}

void Animator::UnregisterFromManagers()
{
    DirectorPlayer::UnregisterFromManagers();
    if (!IsActiveAndEnabled())
        Stop();
}

void Animator::GetStageCallbacks(dynamic_array<StageCallbackRequest>& requests)
{
    const bool physics = m_UpdateMode == kAnimatorUpdateAnimatePhysics;
    requests.push_back({&AnimatorEvaluationPhase, physics ? kDirectorFixedStage : kDirectorBeforeAnimationStage});
    requests.push_back(
        {&AnimatorWriteBackPhase, physics ? kDirectorAfterPhysicsFixedStage : kDirectorAfterAnimationStage});
}

DirectorTimeUpdateMode Animator::GetTimeUpdateMode() const
{
    return m_UpdateMode == kAnimatorUpdateUnscaledTime ? kDirectorTimeUnscaled : kDirectorTimePlayerDefault;
}

void Animator::Play(PlayableHandle handle, ManagedObjectPtr playerData)
{
    DirectorPlayer::Play(handle, playerData);
    if (handle.IsValid())
        AttachGraphOutput(handle.record->node, 0);
    UpdateGraphPlayState();
}

void Animator::ChooseStage()
{
    DirectorGraph* graph = GetGraph();
    if (graph != nullptr && !graph->registered)
        graph->stage =
            m_UpdateMode == kAnimatorUpdateAnimatePhysics ? kDirectorFixedStage : kDirectorBeforeAnimationStage;
}

void Animator::UpdateGraphPlayState()
{
    if (!m_GraphOutput.IsValid())
        return;
    const bool paused = !m_Visible && m_CullingMode == kAnimatorCullCompletely;
    m_GraphOutput.record->node->SetPlayState(paused ? kPlayStatePaused : kPlayStatePlaying);
}

void Animator::OnTransformChanged(uint32_t flags)
{
    Transform* transform = OwnTransform(*this);
    if (!m_AvatarData.m_Bound || transform == nullptr)
        return;
    kinetra::math::xform& avatarX = m_AvatarData.m_PersistentState->m_AvatarX;
    Vector3f position = transform->GetPosition();
    Quaternionf rotation{0, 0, 0, 1};
    if ((flags & kAvatarPositionChanged) != 0 && (flags & kAvatarRotationChanged) != 0)
        transform->GetPositionAndRotation(position, rotation);
    else if ((flags & kAvatarRotationChanged) != 0)
        rotation = transform->GetRotation();
    if ((flags & kAvatarPositionChanged) != 0)
        avatarX.t = {position.x, position.y, position.z, 0};
    if ((flags & kAvatarRotationChanged) != 0)
        avatarX.q = {rotation.x, rotation.y, rotation.z, rotation.w};
    if ((flags & kAvatarScaleChanged) != 0)
    {
        const Vector3f scale = transform->GetWorldScaleLossy();
        avatarX.s = {scale.x, scale.y, scale.z, 1};
    }
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    m_Controller = PPtr<RuntimeAnimatorController>(controller);
    Rebind();
}

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const
{
    return m_Controller.Dereference();
}

template <class TransferFunction> void Animator::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kVersion);
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        return;
    else
    {
        int32_t culling = m_CullingMode;
        int32_t update = m_UpdateMode;
        transfer.Transfer(culling, "m_CullingMode");
        transfer.Transfer(update, "m_UpdateMode");
        transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", kNotAnimatableMetaFlag);
        transfer.Transfer(m_LinearVelocityBlending, "m_LinearVelocityBlending", kNotAnimatableMetaFlag);
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            // Before the update mode, following physics was a flag of its own.
            if (transfer.IsStoredVersionAtMost(2))
            {
                bool animatePhysics = false;
                transfer.Transfer(animatePhysics, "m_AnimatePhysics");
                update = animatePhysics ? kAnimatorUpdateAnimatePhysics : kAnimatorUpdateNormal;
            }
        }
        transfer.Align();
        transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", kNotAnimatableMetaFlag);
        transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization",
                          kNotAnimatableMetaFlag);
        transfer.Align();
        m_CullingMode = AnimatorCullingMode(culling);
        m_UpdateMode = AnimatorUpdateMode(update);
    }
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Animator)
