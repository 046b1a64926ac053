#include "Runtime/Pravix/EngineManagedTypeTable.h"

#include "Runtime/Pravix/ManagedTypeTableBuilder.h"

// Named, not anonymous: the module builds as one unity source.
namespace enginetypetabledetail
{
using Table = EngineManagedTypeTable;
constexpr const char* kEngine = "TessalyEngine";
constexpr const char* kDirector = "TessalyEngine.Experimental.Director";
constexpr ManagedTypeReport kLogged = kManagedTypeLogged;
constexpr ManagedTypeReport kSilent = kManagedTypeSilent;
constexpr ManagedTypeReport kLoggedAwaiting = kManagedTypeLoggedAwaitingClass;
constexpr ManagedTypeReport kSilentAwaiting = kManagedTypeSilentAwaitingClass;

// The entries in their lookup order: those of classes the engine's image defines, and those engine code
// reads already (logged only once their classes are there). Entries that nothing reads join with their
// classes.
constexpr ManagedTypeTableRow<Table> kRows[] = {
    ClassRow<Table>(kEngine, "_AndroidJNIHelper", kSilent, nullptr),
    ClassRow<Table>(kEngine, "AndroidJNIHelper", kSilent, nullptr),
    ClassRow(kEngine, "AnimationCurve", kLogged, &Table::animationCurve),
    MethodRow(kEngine, "Application", "CallLogCallback", kLogged, &Table::applicationCallLogCallback),
    ClassRow(kEngine, "AsyncOperation", kLogged, &Table::asyncOperation),
    MethodRow(kEngine, "AttributeHelperEngine", "GetDefaultExecutionOrderFor", kLogged,
              &Table::getDefaultExecutionOrderFor),
    MethodRow(kEngine, "AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion", kLogged,
              &Table::getParentTypeDisallowingMultipleInclusion),
    MethodRow(kEngine, "AttributeHelperEngine", "GetRequiredComponents", kLogged, &Table::getRequiredComponents),
    ClassRow(kEngine, "BitStream", kLogged, &Table::bitStream),
    ClassRow(kEngine, "Bounds", kSilent, &Table::bounds),
    ClassRow(kEngine, "Camera", kSilent, &Table::camera),
    MethodRow(kEngine, "Camera", "FireOnPostRender", kLogged, &Table::cameraFireOnPostRender),
    MethodRow(kEngine, "Camera", "FireOnPreCull", kLogged, &Table::cameraFireOnPreCull),
    MethodRow(kEngine, "Camera", "FireOnPreRender", kLogged, &Table::cameraFireOnPreRender),
    MethodRow(kEngine, "Canvas", "SendWillRenderCanvases", kLogged, &Table::canvasSendWillRenderCanvases),
    ClassRow(kEngine, "Color", kSilent, &Table::color),
    ClassRow(kEngine, "Color32", kSilent, &Table::color32),
    ClassRow(kEngine, "Component", kLogged, &Table::component),
    ClassRow(kEngine, "Coroutine", kLogged, &Table::coroutine),
    MethodRow(kEngine, "CullingGroup", "SendEvents", kLogged, &Table::cullingGroupSendEvents),
    ClassRow<Table>(kEngine, "Display", kSilent, nullptr),
    MethodRow(kEngine, "Display", "FireDisplaysUpdated", kLogged, &Table::displayFireDisplaysUpdated),
    MethodRow(kEngine, "Display", "RecreateDisplayList", kLogged, &Table::displayRecreateDisplayList),
    ClassRow<Table>(kDirector, "GenericMixerPlayable", kLogged, nullptr),
    ClassRow(kDirector, "Playable", kSilent, &Table::playable),
    ClassRow<Table>(kDirector, "ScriptPlayable", kLogged, nullptr),
    ClassRow(kEngine, "Gradient", kLogged, &Table::gradient),
    ClassRow<Table>(kEngine, "HostData", kLogged, nullptr),
    ClassRow(kEngine, "ImageEffectOpaque", kSilentAwaiting, &Table::imageEffectOpaque),
    ClassRow(kEngine, "ImageEffectTransformsToLDR", kSilentAwaiting, &Table::imageEffectTransformsToLDR),
    ClassRow(kEngine, "ISerializationCallbackReceiver", kLogged, &Table::iSerializationCallbackReceiver),
    MethodRow(kEngine, "ISerializationCallbackReceiver", "OnAfterDeserialize", kSilent, &Table::onAfterDeserialize),
    MethodRow(kEngine, "ISerializationCallbackReceiver", "OnBeforeSerialize", kSilent, &Table::onBeforeSerialize),
    ClassRow<Table>(kEngine, "Keyframe", kLogged, nullptr),
    ClassRow(kEngine, "LayerMask", kSilent, &Table::layerMask),
    ClassRow(kEngine, "Matrix4x4", kSilent, &Table::matrix4x4),
    ClassRow(kEngine, "PravixBehaviour", kLogged, &Table::pravixBehaviour),
    ClassRow(kEngine, "NetworkMessageInfo", kLogged, &Table::networkMessageInfo),
    ClassRow(kEngine, "NetworkPlayer", kLogged, &Table::networkPlayer),
    ClassRow(kEngine, "NetworkViewID", kLogged, &Table::networkViewID),
    ClassRow(kEngine, "Object", kLogged, &Table::object),
    ClassRow(kEngine, "Quaternion", kSilent, &Table::quaternion),
    ClassRow(kEngine, "Rect", kSilent, &Table::rect),
    ClassRow(kEngine, "RectOffset", kSilent, &Table::rectOffset),
    MethodRow(kEngine, "RectTransform", "SendReapplyDrivenProperties", kLogged,
              &Table::rectTransformSendReapplyDrivenProperties),
    ClassRow(kEngine, "RenderTexture", kSilent, &Table::renderTexture),
    ClassRow(kEngine, "RPC", kLogged, &Table::rpc),
    ClassRow(kEngine, "ScriptableObject", kLogged, &Table::scriptableObject),
    MethodRow(kEngine, "SendMouseEvents", "DoSendMouseEvents", kLogged, &Table::sendMouseEventsDoSendMouseEvents),
    MethodRow(kEngine, "SendMouseEvents", "SetMouseMoved", kLogged, &Table::sendMouseEventsSetMouseMoved),
    ClassRow(kEngine, "SerializeField", kLogged, &Table::serializeField),
    ClassRow(kEngine, "SerializePrivateVariables", kLoggedAwaiting, &Table::serializePrivateVariables),
    ClassRow<Table>(kEngine, "SetupCoroutine", kLogged, nullptr),
    MethodRow(kEngine, "SetupCoroutine", "InvokeMember", kLogged, &Table::setupCoroutineInvokeMember),
    MethodRow(kEngine, "SetupCoroutine", "InvokeMoveNext", kLogged, &Table::setupCoroutineInvokeMoveNext),
    ClassRow(kEngine, "SharedBetweenAnimatorsAttribute", kLogged, &Table::sharedBetweenAnimatorsAttribute),
    MethodRow(kEngine, "StackTraceUtility", "PostprocessStacktrace", kLogged, &Table::postprocessStacktrace),
    MethodRow(kEngine, "StackTraceUtility", "ExtractStringFromExceptionInternal", kLogged,
              &Table::extractStringFromExceptionInternal),
    MethodRow(kEngine, "StackTraceUtility", "SetProjectFolder", kLogged, &Table::setProjectFolder),
    ClassRow(kEngine, "StateMachineBehaviour", kLogged, &Table::stateMachineBehaviour),
    ClassRow<Table>(kEngine, "TessalyException", kLogged, nullptr),
    ClassRow(kEngine, "Vector2", kSilent, &Table::vector2),
    ClassRow(kEngine, "Vector3", kSilent, &Table::vector3),
    ClassRow(kEngine, "Vector4", kSilent, &Table::vector4),
    ClassRow(kEngine, "WaitForEndOfFrame", kLogged, &Table::waitForEndOfFrame),
    ClassRow(kEngine, "WaitForFixedUpdate", kLogged, &Table::waitForFixedUpdate),
    ClassRow(kEngine, "WaitForSeconds", kLogged, &Table::waitForSeconds),
    ClassRow(kEngine, "WWW", kSilent, &Table::www),
};

ManagedTypeTableInstance<Table> g_Table;
} // namespace enginetypetabledetail

void BuildEngineManagedTypeTable()
{
    enginetypetabledetail::g_Table.Build(enginetypetabledetail::kRows);
}

void ClearEngineManagedTypeTable()
{
    enginetypetabledetail::g_Table.Clear();
}

const EngineManagedTypeTable& LoadEngineManagedTypeTable()
{
    return enginetypetabledetail::g_Table.Get(&BuildEngineManagedTypeTable, &ClearEngineManagedTypeTable);
}

const EngineManagedTypeTable& GetEngineManagedTypeTable()
{
    return LoadEngineManagedTypeTable();
}

std::span<const ManagedTypeTableRow<EngineManagedTypeTable>> EngineManagedTypeTableRows()
{
    return enginetypetabledetail::kRows;
}
