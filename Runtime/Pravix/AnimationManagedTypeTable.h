#pragma once
#include <span>

#include "Runtime/Pravix/ManagedTypeTableBuilder.h"
#include "Runtime/Pravix/ScriptingTypes.h"

// The managed classes the animation layer makes or recognises, looked up by name in "TessalyEngine.dll".
// Missing entries are null. Main thread; readers fetch it at the point of use.
struct AnimationManagedTypeTable
{
    ManagedClassHandle animationEvent;
    ManagedClassHandle animationState;
    ManagedClassHandle animator;
    ManagedClassHandle animatorClipInfo;
    ManagedClassHandle animatorControllerParameter;
    ManagedClassHandle animatorStateInfo;
    ManagedClassHandle animatorTransitionInfo;
    ManagedClassHandle animationClipPlayable;
    ManagedClassHandle animationLayerMixerPlayable;
    ManagedClassHandle animationMixerPlayable;
    ManagedClassHandle animationOffsetPlayable;
    ManagedClassHandle animationPlayable;
    ManagedClassHandle animatorControllerPlayable;
    ManagedClassHandle customAnimationPlayable;
    ManagedClassHandle humanBone;
    ManagedClassHandle skeletonBone;
};

// The current table, built when there is none; the first build registers the build and clear with the
// managed-type table callbacks.
const AnimationManagedTypeTable& GetAnimationManagedTypeTable();
void BuildAnimationManagedTypeTable();
void ClearAnimationManagedTypeTable();
std::span<const ManagedTypeTableRow<AnimationManagedTypeTable>> AnimationManagedTypeTableRows();
