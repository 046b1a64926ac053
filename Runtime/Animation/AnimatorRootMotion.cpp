#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorPropertyBindings.h"
#include "Runtime/Animation/Kinetra/AvatarKernels.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/RootMotionData.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Transform/Transform.h"

namespace
{
using kinetra::math::float4;

float BodyScale(const kinetra::AvatarConstant& avatar)
{
    return kinetra::IsHumanAvatar(avatar) ? avatar.m_HumanRig->bodyScale : 1.0f;
}

Vector3f MotionVector(float4 v)
{
    return Vector3f(v.x, v.y, v.z);
}

Quaternionf MotionQuaternion(float4 q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

bool IsStill(float4 v)
{
    return v.x == 0 && v.y == 0 && v.z == 0;
}
} // namespace

// The evaluation job's last steps: the avatar's placement advanced by the frame's motion, and that
// motion turned into world space for the main thread.
void Animator::ComputeRootMotion()
{
    const kinetra::AvatarConstant& avatar = *m_AvatarData.m_AvatarConstant;
    kinetra::AvatarEvalOutput& output = *m_AvatarData.m_EvalOutput;
    kinetra::AvatarPersistentState& state = *m_AvatarData.m_PersistentState;
    kinetra::AvatarScratch& scratch = *m_AvatarData.m_Scratch;
    const kinetra::AvatarFrameInput& input = *m_AvatarData.m_FrameInput;
    kinetra::ComputeAvatarXAndFeetPivot(avatar, input, state, scratch, output);
    const bool human = kinetra::IsHumanAvatar(avatar);
    const float h = BodyScale(avatar);
    kinetra::MotionOutput* motion = output.m_MotionOutput;
    if (motion == nullptr)
        return;
    if (human)
        motion->m_HumanRootX.t = motion->m_HumanRootX.t * h;
    const bool avatarMoves = human || m_EvaluationConstant.m_RootMotion;
    if (!avatarMoves && !m_GraphRootMotion)
        return;
    kinetra::math::xform& avatarX = state.m_AvatarX;
    const float4 r = kinetra::math::QuatNormalize(avatarX.q);
    const float4 s = avatarX.s;
    m_RootMotion.m_DeltaPosition = kinetra::math::QuatRotate(r, kinetra::DeltaTranslationFromVelocity(*motion) * s * h);
    m_RootMotion.m_DeltaRotation = kinetra::math::QuatNormalize(kinetra::DeltaRotationFromAngularVelocity(*motion));
    m_RootMotion.m_Velocity = kinetra::math::QuatRotate(r, motion->m_Velocity * s * h);
    m_RootMotion.m_AngularVelocity = kinetra::math::QuatRotate(r, motion->m_AngularVelocity);
    if (!avatarMoves)
        return;
    kinetra::ApplyRootMotionToAvatarX(avatar, input, output, state, scratch);
    m_RootMotion.m_RootPosition = avatarX.t + kinetra::math::QuatRotate(avatarX.q, motion->m_HumanRootX.t * avatarX.s);
    m_RootMotion.m_RootRotation =
        kinetra::math::QuatNormalize(kinetra::math::QuatMul(avatarX.q, motion->m_HumanRootX.q));
    m_RootMotion.m_PivotPosition = avatarX.t + kinetra::math::QuatRotate(avatarX.q, state.m_Pivot * h * avatarX.s);
}

void Animator::ApplyRootMotion()
{
    m_Activity |= kRootMotionActive;
    GameObject* gameObject = GetGameObjectPtr();
    // A script's "OnAnimatorMove" owns the root motion; scripts called here may not destroy objects at once.
    const int32_t guard = SetObjectCallbackGuard(1);
    const bool scripted = gameObject != nullptr && gameObject->WillHandleMessage(kOnAnimatorMove);
    if (scripted)
        gameObject->SendMessageToComponents(kOnAnimatorMove, nullptr);
    const bool moved = SendStateMachineMessage(kinetra::kStateMove);
    Transform* root = OwnTransform(*this);
    if (IsBound() && root != nullptr)
    {
        const kinetra::AvatarEvalOutput& output = *m_AvatarData.m_EvalOutput;
        const bool human = kinetra::IsHumanAvatar(*m_AvatarData.m_AvatarConstant);
        // A human avatar always has a motion record.
        if (m_GraphRootMotion && output.m_MotionOutput != nullptr && (m_SetBindings->m_HasMotionCurves || human))
        {
            const kinetra::math::xform& motionX = output.m_MotionOutput->m_MotionX;
            root->SetLocalPosition(MotionVector(motionX.t));
            root->SetLocalRotation(MotionQuaternion(kinetra::math::QuatNormalize(motionX.q)));
        }
        else if (!scripted && !moved && m_ApplyRootMotion)
            ApplyBuiltinRootMotion();
    }
    if (IsBound() && root != nullptr)
    {
        // With root motion applied the root's position and rotation are the motion's, not the curves'.
        const bool rootMotion = m_ApplyRootMotion || m_GraphRootMotion;
        if (RootTransformIsAnimated(*m_GenericBindings, rootMotion))
            WriteRootTransform(*m_GenericBindings, *m_AvatarData.m_EvalOutput->m_Values, *root, rootMotion);
        Vector3f position;
        Quaternionf rotation;
        root->GetPositionAndRotation(position, rotation);
        kinetra::math::xform& avatarX = m_AvatarData.m_PersistentState->m_AvatarX;
        avatarX.t = {position.x, position.y, position.z, 0};
        avatarX.q = {rotation.x, rotation.y, rotation.z, rotation.w};
    }
    SetObjectCallbackGuard(guard);
    m_Activity &= ~kRootMotionActive;
}

void Animator::ApplyBuiltinRootMotion()
{
    const bool bound = IsBound();
    const kinetra::MotionOutput* motion = bound ? m_AvatarData.m_EvalOutput->m_MotionOutput : nullptr;
    const float4 rotation =
        bound ? kinetra::math::QuatNormalize(m_AvatarData.m_PersistentState->m_AvatarX.q) : float4{0, 0, 0, 1};
    RootMotionData data{MotionVector(m_RootMotion.m_DeltaPosition), MotionQuaternion(rotation),
                        motion != nullptr ? motion->m_BlendScalar : 0.0f, 0};
    MessageData message;
    message.type = FindTypeByName("RootMotionData");
    message.value = reinterpret_cast<intptr_t>(&data);
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SendMessageToComponents(kOnAnimatorMoveBuiltin, &message);
    if (!IsBound() || data.handled != 0 ||
        (IsStill(m_RootMotion.m_Velocity) && IsStill(m_RootMotion.m_AngularVelocity)))
        return;
    if (Transform* root = OwnTransform(*this))
        root->SetPositionAndRotation(MotionVector(m_AvatarData.m_PersistentState->m_AvatarX.t),
                                     MotionQuaternion(rotation));
}
