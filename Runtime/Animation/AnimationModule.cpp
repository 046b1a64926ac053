#include "Runtime/Core/Modules/ModuleRegistration.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationPropertyBindingCache.h"
#include "Runtime/Animation/AnimationStateNetworkProvider.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Director/DirectorPlayer.h"
#include "Runtime/Animation/Kinetra/Avatar.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Kinetra/HumanCurveNameTable.h"
#include "Runtime/Animation/KinetraAnimation.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Scripting/PravixBehaviourPropertyBinding.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

namespace
{
AnimationStateNetworkProvider s_NetworkStateProvider;

void RegisterAnimationModule()
{
    Motion::RegisterObjectClass();
    RuntimeAnimatorController::RegisterObjectClass();
    Avatar::RegisterObjectClass();
    AnimationClip::RegisterObjectClass();
    RegisterRenamedField("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterRenamedField("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
    Animation::RegisterObjectClass();
    RegisterRenamedField("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterRenamedField("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
    DirectorPlayer::RegisterObjectClass();
    Animator::RegisterObjectClass();
    kinetra::BuildHumanCurveNameTable();
    kinetra::RegisterControllerConstantFormerNames();
    kinetra::RegisterAvatarConstantFormerNames();
    SetAnimationNetworkState(&s_NetworkStateProvider);
    StartDirectorManager();
    // Last: the component modules that start after this one register their bindings through it.
    StartKinetraAnimation();
    // The scripting module starts before this one, so its binding is registered from here.
    RegisterPravixBehaviourPropertyBinding(*GetAnimationInterface());
}

void CleanupAnimationModule()
{
    StopKinetraAnimation();
    StopDirectorManager();
    GetAnimationPropertyBindingCache().Clear();
    if (GetAnimationNetworkState() == &s_NetworkStateProvider)
        SetAnimationNetworkState(nullptr);
}
} // namespace

// The animation module's registration: the clip and legacy component classes, their former field names,
// the human curve names, the network views' provider of legacy states and the animation interface the
// component modules register their bindings with; it starts the director's scheduler and stops it at
// clean-up.
TESSALY_MODULE_REGISTRATION(tessaly_animation, &RegisterAnimationModule, &CleanupAnimationModule);
