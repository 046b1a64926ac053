#pragma once
#include "Runtime/Pravix/ScriptingTypes.h"

// The engine module's managed classes and methods, looked up by name in the image "TessalyEngine.dll",
// namespace "TessalyEngine". Missing entries are null.
struct EngineManagedTypeTable
{
    ManagedClassHandle asyncOperation, bitStream, component, coroutine, imageEffectOpaque, imageEffectTransformsToLDR,
        pravixBehaviour, networkMessageInfo, object, renderTexture, rpc, scriptableObject,
        sharedBetweenAnimatorsAttribute, stateMachineBehaviour, waitForEndOfFrame, waitForFixedUpdate, waitForSeconds,
        www;
    ManagedClassHandle vector3, vector2, vector4, rect, quaternion, matrix4x4, bounds, color, color32, layerMask;
    ManagedClassHandle animationCurve, gradient, rectOffset;
    ManagedClassHandle serializeField, serializePrivateVariables;
    ManagedClassHandle iSerializationCallbackReceiver;
    ManagedMethodHandle onAfterDeserialize, onBeforeSerialize;
    ManagedMethodHandle setupCoroutineInvokeMoveNext, setupCoroutineInvokeMember;
    ManagedMethodHandle applicationCallLogCallback;
    ManagedMethodHandle postprocessStacktrace, extractStringFromExceptionInternal, setProjectFolder;
    ManagedMethodHandle getDefaultExecutionOrderFor, getParentTypeDisallowingMultipleInclusion, getRequiredComponents;
};

// Built on first use.
const EngineManagedTypeTable& GetEngineManagedTypeTable();
// Looks every entry up again; runtime start-up calls it once the engine's images are loaded.
void RebuildEngineManagedTypeTable();
