#include "Runtime/Pravix/EngineManagedTypeTable.h"

#include <mutex>

#include "Runtime/Pravix/ManagedClassLookup.h"

namespace enginetypetabledetail
{
constexpr const char* kImage = "TessalyEngine.dll";
constexpr const char* kNamespace = "TessalyEngine";

EngineManagedTypeTable g_Table;
std::once_flag g_Built;

ManagedClassHandle Find(const char* name)
{
    return FindManagedClass(kImage, kNamespace, name);
}

ManagedMethodHandle FindIn(ManagedClassHandle klass, const char* method)
{
    return klass == nullptr ? ManagedMethodHandle() : FindManagedMethod(klass, method, -1);
}

void Build(EngineManagedTypeTable& t)
{
    t = EngineManagedTypeTable();
    t.asyncOperation = Find("AsyncOperation");
    t.bitStream = Find("BitStream");
    t.component = Find("Component");
    t.coroutine = Find("Coroutine");
    t.imageEffectOpaque = Find("ImageEffectOpaque");
    t.imageEffectTransformsToLDR = Find("ImageEffectTransformsToLDR");
    t.pravixBehaviour = Find("PravixBehaviour");
    t.networkMessageInfo = Find("NetworkMessageInfo");
    t.object = Find("Object");
    t.renderTexture = Find("RenderTexture");
    t.rpc = Find("RPC");
    t.scriptableObject = Find("ScriptableObject");
    t.sharedBetweenAnimatorsAttribute = Find("SharedBetweenAnimatorsAttribute");
    t.stateMachineBehaviour = Find("StateMachineBehaviour");
    t.waitForEndOfFrame = Find("WaitForEndOfFrame");
    t.waitForFixedUpdate = Find("WaitForFixedUpdate");
    t.waitForSeconds = Find("WaitForSeconds");
    t.www = Find("WWW");
    t.vector3 = Find("Vector3");
    t.vector2 = Find("Vector2");
    t.vector4 = Find("Vector4");
    t.rect = Find("Rect");
    t.quaternion = Find("Quaternion");
    t.matrix4x4 = Find("Matrix4x4");
    t.bounds = Find("Bounds");
    t.color = Find("Color");
    t.color32 = Find("Color32");
    t.layerMask = Find("LayerMask");
    t.animationCurve = Find("AnimationCurve");
    t.gradient = Find("Gradient");
    t.rectOffset = Find("RectOffset");
    t.serializeField = Find("SerializeField");
    t.serializePrivateVariables = Find("SerializePrivateVariables");
    t.iSerializationCallbackReceiver = Find("ISerializationCallbackReceiver");
    t.onAfterDeserialize = FindIn(t.iSerializationCallbackReceiver, "OnAfterDeserialize");
    t.onBeforeSerialize = FindIn(t.iSerializationCallbackReceiver, "OnBeforeSerialize");
    ManagedClassHandle setupCoroutine = Find("SetupCoroutine");
    t.setupCoroutineInvokeMoveNext = FindIn(setupCoroutine, "InvokeMoveNext");
    t.setupCoroutineInvokeMember = FindIn(setupCoroutine, "InvokeMember");
    t.applicationCallLogCallback = FindIn(Find("Application"), "CallLogCallback");
    ManagedClassHandle stackTraceUtility = Find("StackTraceUtility");
    t.postprocessStacktrace = FindIn(stackTraceUtility, "PostprocessStacktrace");
    t.extractStringFromExceptionInternal = FindIn(stackTraceUtility, "ExtractStringFromExceptionInternal");
    t.setProjectFolder = FindIn(stackTraceUtility, "SetProjectFolder");
    ManagedClassHandle attributeHelper = Find("AttributeHelperEngine");
    t.getDefaultExecutionOrderFor = FindIn(attributeHelper, "GetDefaultExecutionOrderFor");
    t.getParentTypeDisallowingMultipleInclusion = FindIn(attributeHelper, "GetParentTypeDisallowingMultipleInclusion");
    t.getRequiredComponents = FindIn(attributeHelper, "GetRequiredComponents");
}
} // namespace enginetypetabledetail

const EngineManagedTypeTable& GetEngineManagedTypeTable()
{
    std::call_once(enginetypetabledetail::g_Built,
                   [] { enginetypetabledetail::Build(enginetypetabledetail::g_Table); });
    return enginetypetabledetail::g_Table;
}

void RebuildEngineManagedTypeTable()
{
    GetEngineManagedTypeTable();
    enginetypetabledetail::Build(enginetypetabledetail::g_Table);
}
