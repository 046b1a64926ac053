#pragma once
#include <span>

#include "Runtime/Pravix/ManagedTypeTableBuilder.h"
#include "Runtime/Pravix/ScriptingTypes.h"

// The engine core's managed classes and methods, looked up by name in the image "TessalyEngine.dll",
// namespace "TessalyEngine". Missing entries are null. Built and read on the main thread; readers fetch
// it at the point of use and keep it no longer than the call (a script-field transfer: the transfer).
struct EngineManagedTypeTable
{
    ManagedClassHandle animationCurve, asyncOperation, bitStream, bounds, camera, color, color32, component, coroutine,
        gradient, imageEffectOpaque, imageEffectTransformsToLDR, iSerializationCallbackReceiver, layerMask, matrix4x4,
        pravixBehaviour, networkMessageInfo, object, quaternion, rect, rectOffset, renderTexture, rpc, scriptableObject,
        serializeField, serializePrivateVariables, sharedBetweenAnimatorsAttribute, stateMachineBehaviour, vector2,
        vector3, vector4, waitForEndOfFrame, waitForFixedUpdate, waitForSeconds, www;
    // TessalyEngine.Experimental.Director.Playable.
    ManagedClassHandle playable;
    // The value types a remote call's parameters may have.
    ManagedClassHandle networkPlayer, networkViewID;
    ManagedMethodHandle applicationCallLogCallback;
    ManagedMethodHandle cameraFireOnPostRender, cameraFireOnPreCull, cameraFireOnPreRender;
    ManagedMethodHandle canvasSendWillRenderCanvases;
    ManagedMethodHandle cullingGroupSendEvents;
    ManagedMethodHandle displayFireDisplaysUpdated, displayRecreateDisplayList;
    ManagedMethodHandle getDefaultExecutionOrderFor, getParentTypeDisallowingMultipleInclusion, getRequiredComponents;
    ManagedMethodHandle onAfterDeserialize, onBeforeSerialize;
    ManagedMethodHandle setupCoroutineInvokeMember, setupCoroutineInvokeMoveNext;
    ManagedMethodHandle rectTransformSendReapplyDrivenProperties;
    ManagedMethodHandle sendMouseEventsDoSendMouseEvents, sendMouseEventsSetMouseMoved;
    ManagedMethodHandle postprocessStacktrace, extractStringFromExceptionInternal, setProjectFolder;
};

// The current table, built by LoadEngineManagedTypeTable when there is none.
const EngineManagedTypeTable& GetEngineManagedTypeTable();
// The first build also registers the build and clear with the managed-type table callbacks, so every
// later set-up of the managed runtime finds the entries again.
const EngineManagedTypeTable& LoadEngineManagedTypeTable();
// Looks every entry up in a fresh record and makes it current (the previous one is freed).
void BuildEngineManagedTypeTable();
// Frees the current table; the next access builds it again.
void ClearEngineManagedTypeTable();
// The table's entries in lookup order.
std::span<const ManagedTypeTableRow<EngineManagedTypeTable>> EngineManagedTypeTableRows();
