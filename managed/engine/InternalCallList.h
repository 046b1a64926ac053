#pragma once
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/ApplicationInternalCallList.h"
#include "managed/engine/Bounds.h"
#include "managed/engine/Color.h"
#include "managed/engine/Font.h"
#include "managed/engine/Gradient.h"
#include "managed/engine/IMGUIInternalCallList.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/PhysicsInternalCallList.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Ray.h"
#include "managed/engine/Rect.h"
#include "managed/engine/SceneManagement/Scene.h"
#include "managed/engine/ServiceInternalCallList.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/Vector4.h"

namespace TessalyEngine
{
class TextGenerator;
} // namespace TessalyEngine

// Every internal call of the managed API, once: the native function that implements it, the managed
// class and member it is registered under, the parameter list of the wrapper's signature string, and
// the C++ type both sides share. The native registration and the managed wrappers are both expanded
// from this list, so a native function whose type differs from its wrapper's fails to compile.
//
// Managed engine objects travel as pravix::Object*, System.Type included; a class's calls sit in a block of
// their own below.
//
// TESSALY_INTERNAL_CALLS(X) calls X(nativeFunction, "Namespace.Class", "member", "(Parameter,Types)",
// CppFunctionType) per call. Within each block, classes follow in the case-insensitive order of their full
// names. TESSALY_SERVICE_INTERNAL_CALLS(X) (ServiceInternalCallList.h) holds the calls that the application
// shell implements, in the same form; the shell registers those. TESSALY_COMPONENT_QUERY_INTERNAL_CALLS(X)
// (ComponentQueryInternalCalls.h) holds the few that the typed component queries' templates call, so that
// the headers every script includes stay clear of this list; it is registered with this one.
//
// Registrations are built with TESSALY_INTERNAL_CALL_ENTRY, whose cast to the list's type is that check.
namespace TessalyEngine
{
struct InternalCallEntry
{
    const char* name;
    const void* function;
};
} // namespace TessalyEngine

#define TESSALY_INTERNAL_CALL_ENTRY(function, klass, member, parameters, type)                                         \
    TessalyEngine::InternalCallEntry{klass "::" member,                                                                \
                                     reinterpret_cast<const void*>(static_cast<std::add_pointer_t<type>>(&function))},

#define TESSALY_INTERNAL_CALLS(X)                                                                                      \
    TESSALY_ASYNC_OPERATION_INTERNAL_CALLS(X)                                                                          \
    TESSALY_BEHAVIOUR_INTERNAL_CALLS(X)                                                                                \
    TESSALY_CAMERA_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_CANVAS_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_CANVAS_RENDERER_INTERNAL_CALLS(X)                                                                          \
    TESSALY_COMPONENT_INTERNAL_CALLS(X)                                                                                \
    TESSALY_COROUTINE_INTERNAL_CALLS(X)                                                                                \
    TESSALY_CULLING_GROUP_INTERNAL_CALLS(X)                                                                            \
    TESSALY_DISPLAY_INTERNAL_CALLS(X)                                                                                  \
    TESSALY_FONT_INTERNAL_CALLS(X)                                                                                     \
    TESSALY_GAME_OBJECT_INTERNAL_CALLS(X)                                                                              \
    TESSALY_GIZMOS_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_GRAPHICS_INTERNAL_CALLS(X)                                                                                 \
    TESSALY_GUI_LAYER_INTERNAL_CALLS(X)                                                                                \
    TESSALY_GUI_TEXTURE_INTERNAL_CALLS(X)                                                                              \
    TESSALY_LIGHT_INTERNAL_CALLS(X)                                                                                    \
    TESSALY_MATERIAL_INTERNAL_CALLS(X)                                                                                 \
    TESSALY_MESH_INTERNAL_CALLS(X)                                                                                     \
    TESSALY_MESH_FILTER_INTERNAL_CALLS(X)                                                                              \
    TESSALY_OBJECT_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_PRAVIX_BEHAVIOUR_INTERNAL_CALLS(X)                                                                         \
    TESSALY_QUALITY_SETTINGS_INTERNAL_CALLS(X)                                                                         \
    TESSALY_RECT_TRANSFORM_INTERNAL_CALLS(X)                                                                           \
    TESSALY_RECT_TRANSFORM_UTILITY_INTERNAL_CALLS(X)                                                                   \
    TESSALY_RENDERER_INTERNAL_CALLS(X)                                                                                 \
    TESSALY_RENDER_TEXTURE_INTERNAL_CALLS(X)                                                                           \
    TESSALY_RESOURCES_INTERNAL_CALLS(X)                                                                                \
    TESSALY_SCENE_MANAGEMENT_INTERNAL_CALLS(X)                                                                         \
    TESSALY_SCRIPTABLE_OBJECT_INTERNAL_CALLS(X)                                                                        \
    TESSALY_SCRIPT_EVENT_INTERNAL_CALLS(X)                                                                             \
    TESSALY_SHADER_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_SORTING_LAYER_INTERNAL_CALLS(X)                                                                            \
    TESSALY_SPRITE_INTERNAL_CALLS(X)                                                                                   \
    X(SystemInfoGraphicsDeviceID, "TessalyEngine.SystemInfo", "get_graphicsDeviceID", "()", int32_t())                 \
    X(SystemInfoGraphicsDeviceVersion, "TessalyEngine.SystemInfo", "get_graphicsDeviceVersion", "()",                  \
      pravix::String*())                                                                                               \
    X(SystemInfoGraphicsShaderLevel, "TessalyEngine.SystemInfo", "get_graphicsShaderLevel", "()", int32_t())           \
    X(SystemInfoSupportsImageEffects, "TessalyEngine.SystemInfo", "get_supportsImageEffects", "()", bool())            \
    TESSALY_TEXT_ASSET_INTERNAL_CALLS(X)                                                                               \
    TESSALY_TEXT_GENERATOR_INTERNAL_CALLS(X)                                                                           \
    TESSALY_TEXTURE_INTERNAL_CALLS(X)                                                                                  \
    TESSALY_TEXTURE2D_INTERNAL_CALLS(X)                                                                                \
    TESSALY_TRANSFORM_INTERNAL_CALLS(X)                                                                                \
    /* Value types and scalar math. */                                                                                 \
    /* Gradient */                                                                                                     \
    X(GradientCleanup, "TessalyEngine.Gradient", "Cleanup", "()", void(TessalyEngine::Gradient*))                      \
    X(GradientInit, "TessalyEngine.Gradient", "Init", "()", void(TessalyEngine::Gradient*))                            \
    /* LayerMask */                                                                                                    \
    X(LayerMaskNameToLayer, "TessalyEngine.LayerMask", "NameToLayer", "(System.String)", int32_t(pravix::String*))     \
    /* Mathf */                                                                                                        \
    X(MathfGammaToLinearSpace, "TessalyEngine.Mathf", "GammaToLinearSpace", "(System.Single)", float(float))           \
    X(MathfLinearToGammaSpace, "TessalyEngine.Mathf", "LinearToGammaSpace", "(System.Single)", float(float))           \
    /* Matrix4x4 */                                                                                                    \
    X(Matrix4x4TRS, "TessalyEngine.Matrix4x4", "INTERNAL_CALL_TRS",                                                    \
      "(TessalyEngine.Vector3&,TessalyEngine.Quaternion&,TessalyEngine.Vector3&,TessalyEngine.Matrix4x4&)",            \
      void(TessalyEngine::Vector3*, TessalyEngine::Quaternion*, TessalyEngine::Vector3*, TessalyEngine::Matrix4x4*))   \
    /* Quaternion */                                                                                                   \
    X(QuaternionAngleAxis, "TessalyEngine.Quaternion", "INTERNAL_CALL_AngleAxis",                                      \
      "(System.Single,TessalyEngine.Vector3&,TessalyEngine.Quaternion&)",                                              \
      void(float, TessalyEngine::Vector3*, TessalyEngine::Quaternion*))                                                \
    X(QuaternionInverse, "TessalyEngine.Quaternion", "INTERNAL_CALL_Inverse",                                          \
      "(TessalyEngine.Quaternion&,TessalyEngine.Quaternion&)",                                                         \
      void(TessalyEngine::Quaternion*, TessalyEngine::Quaternion*))                                                    \
    X(QuaternionFromEulerRad, "TessalyEngine.Quaternion", "INTERNAL_CALL_Internal_FromEulerRad",                       \
      "(TessalyEngine.Vector3&,TessalyEngine.Quaternion&)", void(TessalyEngine::Vector3*, TessalyEngine::Quaternion*)) \
    X(QuaternionToEulerRad, "TessalyEngine.Quaternion", "INTERNAL_CALL_Internal_ToEulerRad",                           \
      "(TessalyEngine.Quaternion&,TessalyEngine.Vector3&)", void(TessalyEngine::Quaternion*, TessalyEngine::Vector3*)) \
    X(QuaternionSlerp, "TessalyEngine.Quaternion", "INTERNAL_CALL_Slerp",                                              \
      "(TessalyEngine.Quaternion&,TessalyEngine.Quaternion&,System.Single,TessalyEngine.Quaternion&)",                 \
      void(TessalyEngine::Quaternion*, TessalyEngine::Quaternion*, float, TessalyEngine::Quaternion*))                 \
    /* Random */                                                                                                       \
    X(RandomRange, "TessalyEngine.Random", "Range", "(System.Single,System.Single)", float(float, float))              \
    X(RandomRangeInt, "TessalyEngine.Random", "RandomRangeInt", "(System.Int32,System.Int32)",                         \
      int32_t(int32_t, int32_t))                                                                                       \
    TESSALY_UNHANDLED_EXCEPTION_HANDLER_INTERNAL_CALLS(X)                                                              \
    /* Application services, logging and input. */                                                                     \
    TESSALY_APPLICATION_SERVICES_INTERNAL_CALLS(X)                                                                     \
    /* 3D and 2D physics. */                                                                                           \
    TESSALY_PHYSICS_MODULES_INTERNAL_CALLS(X)                                                                          \
    /* The immediate-mode GUI. */                                                                                      \
    TESSALY_IMGUI_INTERNAL_CALLS(X)

// TessalyEngine.Object
#define TESSALY_OBJECT_INTERNAL_CALLS(X)                                                                               \
    X(ObjectGetName, "TessalyEngine.Object", "get_name", "()", pravix::String*(pravix::Object*))                       \
    X(ObjectSetName, "TessalyEngine.Object", "set_name", "(System.String)", void(pravix::Object*, pravix::String*))    \
    X(ObjectGetHideFlags, "TessalyEngine.Object", "get_hideFlags", "()", int32_t(pravix::Object*))                     \
    X(ObjectSetHideFlags, "TessalyEngine.Object", "set_hideFlags", "(TessalyEngine.HideFlags)",                        \
      void(pravix::Object*, int32_t))                                                                                  \
    X(ObjectToString, "TessalyEngine.Object", "ToString", "()", pravix::String*(pravix::Object*))                      \
    X(ObjectGetOffsetOfInstanceIDInCPlusPlusObject, "TessalyEngine.Object", "GetOffsetOfInstanceIDInCPlusPlusObject",  \
      "()", int32_t())                                                                                                 \
    X(ObjectEnsureRunningOnMainThread, "TessalyEngine.Object", "EnsureRunningOnMainThread", "()", void())              \
    X(ObjectDoesObjectWithInstanceIDExist, "TessalyEngine.Object", "DoesObjectWithInstanceIDExist", "(System.Int32)",  \
      bool(int32_t))                                                                                                   \
    X(ObjectDestroy, "TessalyEngine.Object", "Destroy", "(TessalyEngine.Object,System.Single)",                        \
      void(pravix::Object*, float))                                                                                    \
    X(ObjectDestroyObject, "TessalyEngine.Object", "DestroyObject", "(TessalyEngine.Object,System.Single)",            \
      void(pravix::Object*, float))                                                                                    \
    X(ObjectDestroyImmediate, "TessalyEngine.Object", "DestroyImmediate", "(TessalyEngine.Object,System.Boolean)",     \
      void(pravix::Object*, bool))                                                                                     \
    X(ObjectDontDestroyOnLoad, "TessalyEngine.Object", "DontDestroyOnLoad", "(TessalyEngine.Object)",                  \
      void(pravix::Object*))                                                                                           \
    X(ObjectFindObjectsOfType, "TessalyEngine.Object", "FindObjectsOfType", "(System.Type)",                           \
      pravix::Object*(pravix::Object*))                                                                                \
    X(ObjectFindSceneObjectsOfType, "TessalyEngine.Object", "FindSceneObjectsOfType", "(System.Type)",                 \
      pravix::Object*(pravix::Object*))                                                                                \
    X(ObjectFindObjectsOfTypeIncludingAssets, "TessalyEngine.Object", "FindObjectsOfTypeIncludingAssets",              \
      "(System.Type)", pravix::Object*(pravix::Object*))                                                               \
    X(ObjectInternalCloneSingle, "TessalyEngine.Object", "Internal_CloneSingle", "(TessalyEngine.Object)",             \
      pravix::Object*(pravix::Object*))                                                                                \
    X(ObjectInternalCloneSingleWithParent, "TessalyEngine.Object", "Internal_CloneSingleWithParent",                   \
      "(TessalyEngine.Object,TessalyEngine.Transform,System.Boolean)",                                                 \
      pravix::Object*(pravix::Object*, pravix::Object*, bool))                                                         \
    X(ObjectInternalInstantiateSingle, "TessalyEngine.Object", "INTERNAL_CALL_Internal_InstantiateSingle",             \
      "(TessalyEngine.Object,TessalyEngine.Vector3&,TessalyEngine.Quaternion&)",                                       \
      pravix::Object*(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Quaternion*))                           \
    X(ObjectInternalInstantiateSingleWithParent, "TessalyEngine.Object",                                               \
      "INTERNAL_CALL_Internal_InstantiateSingleWithParent",                                                            \
      "(TessalyEngine.Object,TessalyEngine.Transform,TessalyEngine.Vector3&,TessalyEngine.Quaternion&)",               \
      pravix::Object*(pravix::Object*, pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Quaternion*))

// TessalyEngine.Behaviour
#define TESSALY_BEHAVIOUR_INTERNAL_CALLS(X)                                                                            \
    X(BehaviourGetEnabled, "TessalyEngine.Behaviour", "get_enabled", "()", bool(pravix::Object*))                      \
    X(BehaviourSetEnabled, "TessalyEngine.Behaviour", "set_enabled", "(System.Boolean)", void(pravix::Object*, bool))  \
    X(BehaviourGetIsActiveAndEnabled, "TessalyEngine.Behaviour", "get_isActiveAndEnabled", "()", bool(pravix::Object*))

// TessalyEngine.Component
#define TESSALY_COMPONENT_INTERNAL_CALLS(X)                                                                            \
    X(ComponentGetTransform, "TessalyEngine.Component", "get_transform", "()", pravix::Object*(pravix::Object*))       \
    X(ComponentGetGameObject, "TessalyEngine.Component", "get_gameObject", "()", pravix::Object*(pravix::Object*))     \
    X(ComponentGetComponent, "TessalyEngine.Component", "GetComponent", "(System.String)",                             \
      pravix::Object*(pravix::Object*, pravix::String*))                                                               \
    X(ComponentCompareTag, "TessalyEngine.Component", "CompareTag", "(System.String)",                                 \
      bool(pravix::Object*, pravix::String*))                                                                          \
    X(ComponentSendMessageUpwards, "TessalyEngine.Component", "SendMessageUpwards",                                    \
      "(System.String,System.Object,TessalyEngine.SendMessageOptions)",                                                \
      void(pravix::Object*, pravix::String*, pravix::Object*, int32_t))                                                \
    X(ComponentSendMessage, "TessalyEngine.Component", "SendMessage",                                                  \
      "(System.String,System.Object,TessalyEngine.SendMessageOptions)",                                                \
      void(pravix::Object*, pravix::String*, pravix::Object*, int32_t))                                                \
    X(ComponentBroadcastMessage, "TessalyEngine.Component", "BroadcastMessage",                                        \
      "(System.String,System.Object,TessalyEngine.SendMessageOptions)",                                                \
      void(pravix::Object*, pravix::String*, pravix::Object*, int32_t))

// TessalyEngine.GameObject
#define TESSALY_GAME_OBJECT_INTERNAL_CALLS(X)                                                                          \
    X(GameObjectInternalCreateGameObject, "TessalyEngine.GameObject", "Internal_CreateGameObject",                     \
      "(TessalyEngine.GameObject,System.String)", void(pravix::Object*, pravix::String*))                              \
    X(GameObjectGetComponent, "TessalyEngine.GameObject", "GetComponent", "(System.Type)",                             \
      pravix::Object*(pravix::Object*, pravix::Object*))                                                               \
    X(GameObjectGetComponentInChildren, "TessalyEngine.GameObject", "GetComponentInChildren",                          \
      "(System.Type,System.Boolean)", pravix::Object*(pravix::Object*, pravix::Object*, bool))                         \
    X(GameObjectGetComponentInParent, "TessalyEngine.GameObject", "GetComponentInParent", "(System.Type)",             \
      pravix::Object*(pravix::Object*, pravix::Object*))                                                               \
    X(GameObjectGetTransform, "TessalyEngine.GameObject", "get_transform", "()", pravix::Object*(pravix::Object*))     \
    X(GameObjectGetLayer, "TessalyEngine.GameObject", "get_layer", "()", int32_t(pravix::Object*))                     \
    X(GameObjectSetLayer, "TessalyEngine.GameObject", "set_layer", "(System.Int32)", void(pravix::Object*, int32_t))   \
    X(GameObjectSetActive, "TessalyEngine.GameObject", "SetActive", "(System.Boolean)", void(pravix::Object*, bool))   \
    X(GameObjectGetActiveSelf, "TessalyEngine.GameObject", "get_activeSelf", "()", bool(pravix::Object*))              \
    X(GameObjectGetActiveInHierarchy, "TessalyEngine.GameObject", "get_activeInHierarchy", "()",                       \
      bool(pravix::Object*))                                                                                           \
    X(GameObjectGetTag, "TessalyEngine.GameObject", "get_tag", "()", pravix::String*(pravix::Object*))                 \
    X(GameObjectSetTag, "TessalyEngine.GameObject", "set_tag", "(System.String)",                                      \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(GameObjectSendMessage, "TessalyEngine.GameObject", "SendMessage",                                                \
      "(System.String,System.Object,TessalyEngine.SendMessageOptions)",                                                \
      void(pravix::Object*, pravix::String*, pravix::Object*, int32_t))                                                \
    X(GameObjectBroadcastMessage, "TessalyEngine.GameObject", "BroadcastMessage",                                      \
      "(System.String,System.Object,TessalyEngine.SendMessageOptions)",                                                \
      void(pravix::Object*, pravix::String*, pravix::Object*, int32_t))                                                \
    X(GameObjectInternalAddComponentWithType, "TessalyEngine.GameObject", "Internal_AddComponentWithType",             \
      "(System.Type)", pravix::Object*(pravix::Object*, pravix::Object*))                                              \
    X(GameObjectFind, "TessalyEngine.GameObject", "Find", "(System.String)", pravix::Object*(pravix::String*))

// TessalyEngine.Coroutine
#define TESSALY_COROUTINE_INTERNAL_CALLS(X)                                                                            \
    X(CoroutineReleaseCoroutine, "TessalyEngine.Coroutine", "ReleaseCoroutine", "()", void(pravix::Object*))

// TessalyEngine.PravixBehaviour
#define TESSALY_PRAVIX_BEHAVIOUR_INTERNAL_CALLS(X)                                                                     \
    X(PravixBehaviourInternalCancelInvokeAll, "TessalyEngine.PravixBehaviour", "Internal_CancelInvokeAll", "()",       \
      void(pravix::Object*))                                                                                           \
    X(PravixBehaviourInternalIsInvokingAll, "TessalyEngine.PravixBehaviour", "Internal_IsInvokingAll", "()",           \
      bool(pravix::Object*))                                                                                           \
    X(PravixBehaviourInvoke, "TessalyEngine.PravixBehaviour", "Invoke", "(System.String,System.Single)",               \
      void(pravix::Object*, pravix::String*, float))                                                                   \
    X(PravixBehaviourInvokeRepeating, "TessalyEngine.PravixBehaviour", "InvokeRepeating",                              \
      "(System.String,System.Single,System.Single)", void(pravix::Object*, pravix::String*, float, float))             \
    X(PravixBehaviourCancelInvoke, "TessalyEngine.PravixBehaviour", "CancelInvoke", "(System.String)",                 \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(PravixBehaviourIsInvoking, "TessalyEngine.PravixBehaviour", "IsInvoking", "(System.String)",                     \
      bool(pravix::Object*, pravix::String*))                                                                          \
    X(PravixBehaviourStartCoroutineAutoInternal, "TessalyEngine.PravixBehaviour", "StartCoroutine_Auto_Internal",      \
      "(System.Collections.IEnumerator)", pravix::Object*(pravix::Object*, pravix::Object*))                           \
    X(PravixBehaviourStartCoroutine, "TessalyEngine.PravixBehaviour", "StartCoroutine",                                \
      "(System.String,System.Object)", pravix::Object*(pravix::Object*, pravix::String*, pravix::Object*))             \
    X(PravixBehaviourStopCoroutine, "TessalyEngine.PravixBehaviour", "StopCoroutine", "(System.String)",               \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(PravixBehaviourStopCoroutineViaEnumeratorAuto, "TessalyEngine.PravixBehaviour",                                  \
      "StopCoroutineViaEnumerator_Auto", "(System.Collections.IEnumerator)", void(pravix::Object*, pravix::Object*))   \
    X(PravixBehaviourStopCoroutineAuto, "TessalyEngine.PravixBehaviour", "StopCoroutine_Auto",                         \
      "(TessalyEngine.Coroutine)", void(pravix::Object*, pravix::Object*))                                             \
    X(PravixBehaviourStopAllCoroutines, "TessalyEngine.PravixBehaviour", "StopAllCoroutines", "()",                    \
      void(pravix::Object*))                                                                                           \
    X(PravixBehaviourGetUseGUILayout, "TessalyEngine.PravixBehaviour", "get_useGUILayout", "()",                       \
      bool(pravix::Object*))                                                                                           \
    X(PravixBehaviourSetUseGUILayout, "TessalyEngine.PravixBehaviour", "set_useGUILayout", "(System.Boolean)",         \
      void(pravix::Object*, bool))

// TessalyEngine.ScriptableObject
#define TESSALY_SCRIPTABLE_OBJECT_INTERNAL_CALLS(X)                                                                    \
    X(ScriptableObjectInternalCreateScriptableObject, "TessalyEngine.ScriptableObject",                                \
      "Internal_CreateScriptableObject", "(TessalyEngine.ScriptableObject)", void(pravix::Object*))                    \
    X(ScriptableObjectCreateInstance, "TessalyEngine.ScriptableObject", "CreateInstance", "(System.String)",           \
      pravix::Object*(pravix::String*))                                                                                \
    X(ScriptableObjectCreateInstanceFromType, "TessalyEngine.ScriptableObject", "CreateInstanceFromType",              \
      "(System.Type)", pravix::Object*(pravix::Object*))

// TessalyEngine.Camera
#define TESSALY_CAMERA_INTERNAL_CALLS(X)                                                                               \
    X(CameraGetAllCamerasArray, "TessalyEngine.Camera", "get_allCameras", "()", pravix::Object*())                     \
    X(CameraGetAllCamerasCount, "TessalyEngine.Camera", "get_allCamerasCount", "()", int32_t())                        \
    X(CameraGetClearFlags, "TessalyEngine.Camera", "get_clearFlags", "()", int32_t(pravix::Object*))                   \
    X(CameraGetCullingMask, "TessalyEngine.Camera", "get_cullingMask", "()", int32_t(pravix::Object*))                 \
    X(CameraGetCurrent, "TessalyEngine.Camera", "get_current", "()", pravix::Object*())                                \
    X(CameraGetDepth, "TessalyEngine.Camera", "get_depth", "()", float(pravix::Object*))                               \
    X(CameraGetEventMask, "TessalyEngine.Camera", "get_eventMask", "()", int32_t(pravix::Object*))                     \
    X(CameraGetFarClipPlane, "TessalyEngine.Camera", "get_farClipPlane", "()", float(pravix::Object*))                 \
    X(CameraGetFieldOfView, "TessalyEngine.Camera", "get_fieldOfView", "()", float(pravix::Object*))                   \
    X(CameraGetMain, "TessalyEngine.Camera", "get_main", "()", pravix::Object*())                                      \
    X(CameraGetNearClipPlane, "TessalyEngine.Camera", "get_nearClipPlane", "()", float(pravix::Object*))               \
    X(CameraGetOrthographic, "TessalyEngine.Camera", "get_orthographic", "()", bool(pravix::Object*))                  \
    X(CameraGetOrthographicSize, "TessalyEngine.Camera", "get_orthographicSize", "()", float(pravix::Object*))         \
    X(CameraGetPixelWidth, "TessalyEngine.Camera", "get_pixelWidth", "()", int32_t(pravix::Object*))                   \
    X(CameraGetTargetTexture, "TessalyEngine.Camera", "get_targetTexture", "()", pravix::Object*(pravix::Object*))     \
    X(CameraGetTransparencySortMode, "TessalyEngine.Camera", "get_transparencySortMode", "()",                         \
      int32_t(pravix::Object*))                                                                                        \
    X(CameraGetAllCameras, "TessalyEngine.Camera", "GetAllCameras", "(TessalyEngine.Camera[])",                        \
      int32_t(pravix::Object*))                                                                                        \
    X(CameraRaycastTry, "TessalyEngine.Camera", "INTERNAL_CALL_RaycastTry",                                            \
      "(TessalyEngine.Camera,TessalyEngine.Ray&,System.Single,System.Int32,TessalyEngine.QueryTriggerInteraction)",    \
      pravix::Object*(pravix::Object*, TessalyEngine::Ray*, float, int32_t, int32_t))                                  \
    X(CameraRaycastTry2D, "TessalyEngine.Camera", "INTERNAL_CALL_RaycastTry2D",                                        \
      "(TessalyEngine.Camera,TessalyEngine.Ray&,System.Single,System.Int32)",                                          \
      pravix::Object*(pravix::Object*, TessalyEngine::Ray*, float, int32_t))                                           \
    X(CameraScreenPointToRay, "TessalyEngine.Camera", "INTERNAL_CALL_ScreenPointToRay",                                \
      "(TessalyEngine.Camera,TessalyEngine.Vector3&,TessalyEngine.Ray&)",                                              \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Ray*))                                             \
    X(CameraScreenToViewportPoint, "TessalyEngine.Camera", "INTERNAL_CALL_ScreenToViewportPoint",                      \
      "(TessalyEngine.Camera,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                          \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(CameraScreenToWorldPoint, "TessalyEngine.Camera", "INTERNAL_CALL_ScreenToWorldPoint",                            \
      "(TessalyEngine.Camera,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                          \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(CameraViewportToWorldPoint, "TessalyEngine.Camera", "INTERNAL_CALL_ViewportToWorldPoint",                        \
      "(TessalyEngine.Camera,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                          \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(CameraWorldToScreenPoint, "TessalyEngine.Camera", "INTERNAL_CALL_WorldToScreenPoint",                            \
      "(TessalyEngine.Camera,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                          \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(CameraWorldToViewportPoint, "TessalyEngine.Camera", "INTERNAL_CALL_WorldToViewportPoint",                        \
      "(TessalyEngine.Camera,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                          \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(CameraGetPixelRect, "TessalyEngine.Camera", "INTERNAL_get_pixelRect", "(TessalyEngine.Rect&)",                   \
      void(pravix::Object*, TessalyEngine::Rect*))                                                                     \
    X(CameraGetRect, "TessalyEngine.Camera", "INTERNAL_get_rect", "(TessalyEngine.Rect&)",                             \
      void(pravix::Object*, TessalyEngine::Rect*))                                                                     \
    X(CameraSetBackgroundColor, "TessalyEngine.Camera", "INTERNAL_set_backgroundColor", "(TessalyEngine.Color&)",      \
      void(pravix::Object*, TessalyEngine::Color*))                                                                    \
    X(CameraSetRect, "TessalyEngine.Camera", "INTERNAL_set_rect", "(TessalyEngine.Rect&)",                             \
      void(pravix::Object*, TessalyEngine::Rect*))                                                                     \
    X(CameraSetClearFlags, "TessalyEngine.Camera", "set_clearFlags", "(TessalyEngine.CameraClearFlags)",               \
      void(pravix::Object*, int32_t))                                                                                  \
    X(CameraSetCullingMask, "TessalyEngine.Camera", "set_cullingMask", "(System.Int32)",                               \
      void(pravix::Object*, int32_t))                                                                                  \
    X(CameraSetDepth, "TessalyEngine.Camera", "set_depth", "(System.Single)", void(pravix::Object*, float))            \
    X(CameraSetEventMask, "TessalyEngine.Camera", "set_eventMask", "(System.Int32)", void(pravix::Object*, int32_t))   \
    X(CameraSetFarClipPlane, "TessalyEngine.Camera", "set_farClipPlane", "(System.Single)",                            \
      void(pravix::Object*, float))                                                                                    \
    X(CameraSetFieldOfView, "TessalyEngine.Camera", "set_fieldOfView", "(System.Single)",                              \
      void(pravix::Object*, float))                                                                                    \
    X(CameraSetNearClipPlane, "TessalyEngine.Camera", "set_nearClipPlane", "(System.Single)",                          \
      void(pravix::Object*, float))                                                                                    \
    X(CameraSetOrthographic, "TessalyEngine.Camera", "set_orthographic", "(System.Boolean)",                           \
      void(pravix::Object*, bool))                                                                                     \
    X(CameraSetOrthographicSize, "TessalyEngine.Camera", "set_orthographicSize", "(System.Single)",                    \
      void(pravix::Object*, float))                                                                                    \
    X(CameraSetTransparencySortMode, "TessalyEngine.Camera", "set_transparencySortMode",                               \
      "(TessalyEngine.TransparencySortMode)", void(pravix::Object*, int32_t))

// TessalyEngine.CullingGroup
#define TESSALY_CULLING_GROUP_INTERNAL_CALLS(X)                                                                        \
    X(CullingGroupDispose, "TessalyEngine.CullingGroup", "Dispose", "()", void(pravix::Object*))                       \
    X(CullingGroupFinalizerFailure, "TessalyEngine.CullingGroup", "FinalizerFailure", "()", void(pravix::Object*))

// TessalyEngine.Display
#define TESSALY_DISPLAY_INTERNAL_CALLS(X)                                                                              \
    X(DisplayGetRenderingExtImpl, "TessalyEngine.Display", "GetRenderingExtImpl",                                      \
      "(System.IntPtr,System.Int32&,System.Int32&)", void(void*, int32_t*, int32_t*))                                  \
    X(DisplayGetSystemExtImpl, "TessalyEngine.Display", "GetSystemExtImpl",                                            \
      "(System.IntPtr,System.Int32&,System.Int32&)", void(void*, int32_t*, int32_t*))                                  \
    X(DisplayRelativeMouseAtImpl, "TessalyEngine.Display", "RelativeMouseAtImpl",                                      \
      "(System.Int32,System.Int32,System.Int32&,System.Int32&)", int32_t(int32_t, int32_t, int32_t*, int32_t*))

// TessalyEngine.Gizmos
#define TESSALY_GIZMOS_INTERNAL_CALLS(X)                                                                               \
    X(GizmosDrawLine, "TessalyEngine.Gizmos", "INTERNAL_CALL_DrawLine",                                                \
      "(TessalyEngine.Vector3&,TessalyEngine.Vector3&)", void(TessalyEngine::Vector3*, TessalyEngine::Vector3*))       \
    X(GizmosDrawSphere, "TessalyEngine.Gizmos", "INTERNAL_CALL_DrawSphere", "(TessalyEngine.Vector3&,System.Single)",  \
      void(TessalyEngine::Vector3*, float))                                                                            \
    X(GizmosDrawWireSphere, "TessalyEngine.Gizmos", "INTERNAL_CALL_DrawWireSphere",                                    \
      "(TessalyEngine.Vector3&,System.Single)", void(TessalyEngine::Vector3*, float))                                  \
    X(GizmosSetColor, "TessalyEngine.Gizmos", "INTERNAL_set_color", "(TessalyEngine.Color&)",                          \
      void(TessalyEngine::Color*))

// TessalyEngine.Graphics
#define TESSALY_GRAPHICS_INTERNAL_CALLS(X)                                                                             \
    X(GraphicsInternalGetMaxDrawMeshInstanceCount, "TessalyEngine.Graphics", "Internal_GetMaxDrawMeshInstanceCount",   \
      "()", int32_t())                                                                                                 \
    X(GraphicsBlit, "TessalyEngine.Graphics", "Blit", "(TessalyEngine.Texture,TessalyEngine.RenderTexture)",           \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(GraphicsInternalBlitMaterial, "TessalyEngine.Graphics", "Internal_BlitMaterial",                                 \
      "(TessalyEngine.Texture,TessalyEngine.RenderTexture,TessalyEngine.Material,System.Int32,System.Boolean)",        \
      void(pravix::Object*, pravix::Object*, pravix::Object*, int32_t, bool))

// TessalyEngine.GUILayer
#define TESSALY_GUI_LAYER_INTERNAL_CALLS(X)                                                                            \
    X(GUILayerHitTest, "TessalyEngine.GUILayer", "INTERNAL_CALL_HitTest",                                              \
      "(TessalyEngine.GUILayer,TessalyEngine.Vector3&)", pravix::Object*(pravix::Object*, TessalyEngine::Vector3*))

// TessalyEngine.GUITexture
#define TESSALY_GUI_TEXTURE_INTERNAL_CALLS(X)                                                                          \
    X(GUITextureGetColor, "TessalyEngine.GUITexture", "INTERNAL_get_color", "(TessalyEngine.Color&)",                  \
      void(pravix::Object*, TessalyEngine::Color*))                                                                    \
    X(GUITextureSetColor, "TessalyEngine.GUITexture", "INTERNAL_set_color", "(TessalyEngine.Color&)",                  \
      void(pravix::Object*, TessalyEngine::Color*))                                                                    \
    X(GUITextureGetTexture, "TessalyEngine.GUITexture", "get_texture", "()", pravix::Object*(pravix::Object*))         \
    X(GUITextureSetTexture, "TessalyEngine.GUITexture", "set_texture", "(TessalyEngine.Texture)",                      \
      void(pravix::Object*, pravix::Object*))

// TessalyEngine.Light
#define TESSALY_LIGHT_INTERNAL_CALLS(X)                                                                                \
    X(LightGetColor, "TessalyEngine.Light", "INTERNAL_get_color", "(TessalyEngine.Color&)",                            \
      void(pravix::Object*, TessalyEngine::Color*))                                                                    \
    X(LightSetColor, "TessalyEngine.Light", "INTERNAL_set_color", "(TessalyEngine.Color&)",                            \
      void(pravix::Object*, TessalyEngine::Color*))

// TessalyEngine.Material
#define TESSALY_MATERIAL_INTERNAL_CALLS(X)                                                                             \
    X(MaterialCopyPropertiesFromMaterial, "TessalyEngine.Material", "CopyPropertiesFromMaterial",                      \
      "(TessalyEngine.Material)", void(pravix::Object*, pravix::Object*))                                              \
    X(MaterialDisableKeyword, "TessalyEngine.Material", "DisableKeyword", "(System.String)",                           \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(MaterialEnableKeyword, "TessalyEngine.Material", "EnableKeyword", "(System.String)",                             \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(MaterialGetRenderQueue, "TessalyEngine.Material", "get_renderQueue", "()", int32_t(pravix::Object*))             \
    X(MaterialGetShader, "TessalyEngine.Material", "get_shader", "()", pravix::Object*(pravix::Object*))               \
    X(MaterialGetShaderKeywords, "TessalyEngine.Material", "get_shaderKeywords", "()",                                 \
      pravix::Array<pravix::Ref<pravix::String>>*(pravix::Object*))                                                    \
    X(MaterialGetTexture, "TessalyEngine.Material", "GetTexture", "(System.Int32)",                                    \
      pravix::Object*(pravix::Object*, int32_t))                                                                       \
    X(MaterialHasProperty, "TessalyEngine.Material", "HasProperty", "(System.Int32)", bool(pravix::Object*, int32_t))  \
    X(MaterialGetColor, "TessalyEngine.Material", "INTERNAL_CALL_GetColor",                                            \
      "(TessalyEngine.Material,System.Int32,TessalyEngine.Color&)",                                                    \
      void(pravix::Object*, int32_t, TessalyEngine::Color*))                                                           \
    X(MaterialSetColor, "TessalyEngine.Material", "INTERNAL_CALL_SetColor",                                            \
      "(TessalyEngine.Material,System.Int32,TessalyEngine.Color&)",                                                    \
      void(pravix::Object*, int32_t, TessalyEngine::Color*))                                                           \
    X(MaterialSetTextureOffset, "TessalyEngine.Material", "INTERNAL_CALL_SetTextureOffset",                            \
      "(TessalyEngine.Material,System.String,TessalyEngine.Vector2&)",                                                 \
      void(pravix::Object*, pravix::String*, TessalyEngine::Vector2*))                                                 \
    X(MaterialSetTextureScale, "TessalyEngine.Material", "INTERNAL_CALL_SetTextureScale",                              \
      "(TessalyEngine.Material,System.String,TessalyEngine.Vector2&)",                                                 \
      void(pravix::Object*, pravix::String*, TessalyEngine::Vector2*))                                                 \
    X(MaterialInternalCreateWithMaterial, "TessalyEngine.Material", "Internal_CreateWithMaterial",                     \
      "(TessalyEngine.Material,TessalyEngine.Material)", void(pravix::Object*, pravix::Object*))                       \
    X(MaterialInternalCreateWithShader, "TessalyEngine.Material", "Internal_CreateWithShader",                         \
      "(TessalyEngine.Material,TessalyEngine.Shader)", void(pravix::Object*, pravix::Object*))                         \
    X(MaterialSetRenderQueue, "TessalyEngine.Material", "set_renderQueue", "(System.Int32)",                           \
      void(pravix::Object*, int32_t))                                                                                  \
    X(MaterialSetShader, "TessalyEngine.Material", "set_shader", "(TessalyEngine.Shader)",                             \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(MaterialSetFloat, "TessalyEngine.Material", "SetFloat", "(System.Int32,System.Single)",                          \
      void(pravix::Object*, int32_t, float))                                                                           \
    X(MaterialSetTexture, "TessalyEngine.Material", "SetTexture", "(System.Int32,TessalyEngine.Texture)",              \
      void(pravix::Object*, int32_t, pravix::Object*))

// TessalyEngine.Mesh
#define TESSALY_MESH_INTERNAL_CALLS(X)                                                                                 \
    X(MeshClear, "TessalyEngine.Mesh", "Clear", "(System.Boolean)", void(pravix::Object*, bool))                       \
    X(MeshExtractArrayFromList, "TessalyEngine.Mesh", "ExtractArrayFromList", "(System.Object)",                       \
      pravix::Object*(pravix::Object*))                                                                                \
    X(MeshGetCanAccess, "TessalyEngine.Mesh", "get_canAccess", "()", bool(pravix::Object*))                            \
    X(MeshGetSubMeshCount, "TessalyEngine.Mesh", "get_subMeshCount", "()", int32_t(pravix::Object*))                   \
    X(MeshGetVertexCount, "TessalyEngine.Mesh", "get_vertexCount", "()", int32_t(pravix::Object*))                     \
    X(MeshGetAllocArrayFromChannelImpl, "TessalyEngine.Mesh", "GetAllocArrayFromChannelImpl",                          \
      "(TessalyEngine.Mesh/InternalShaderChannel,TessalyEngine.Mesh/InternalVertexChannelType,System.Int32)",          \
      pravix::Object*(pravix::Object*, int32_t, int32_t, int32_t))                                                     \
    X(MeshGetIndicesImpl, "TessalyEngine.Mesh", "GetIndicesImpl", "(System.Int32)",                                    \
      pravix::Object*(pravix::Object*, int32_t))                                                                       \
    X(MeshHasChannel, "TessalyEngine.Mesh", "HasChannel", "(TessalyEngine.Mesh/InternalShaderChannel)",                \
      bool(pravix::Object*, int32_t))                                                                                  \
    X(MeshInternalCreate, "TessalyEngine.Mesh", "Internal_Create", "(TessalyEngine.Mesh)", void(pravix::Object*))      \
    X(MeshMarkDynamic, "TessalyEngine.Mesh", "MarkDynamic", "()", void(pravix::Object*))                               \
    X(MeshPrintErrorBadSubmeshIndexIndices, "TessalyEngine.Mesh", "PrintErrorBadSubmeshIndexIndices", "()",            \
      void(pravix::Object*))                                                                                           \
    X(MeshPrintErrorBadSubmeshIndexTriangles, "TessalyEngine.Mesh", "PrintErrorBadSubmeshIndexTriangles", "()",        \
      void(pravix::Object*))                                                                                           \
    X(MeshPrintErrorCantAccessMesh, "TessalyEngine.Mesh", "PrintErrorCantAccessMesh",                                  \
      "(TessalyEngine.Mesh/InternalShaderChannel)", void(pravix::Object*, int32_t))                                    \
    X(MeshPrintErrorCantAccessMeshForIndices, "TessalyEngine.Mesh", "PrintErrorCantAccessMeshForIndices", "()",        \
      void(pravix::Object*))                                                                                           \
    X(MeshRecalculateBounds, "TessalyEngine.Mesh", "RecalculateBounds", "()", void(pravix::Object*))                   \
    X(MeshSetArrayForChannelImpl, "TessalyEngine.Mesh", "SetArrayForChannelImpl",                                      \
      "(TessalyEngine.Mesh/InternalShaderChannel,TessalyEngine.Mesh/InternalVertexChannelType,System.Int32,"           \
      "System.Array,System.Int32)",                                                                                    \
      void(pravix::Object*, int32_t, int32_t, int32_t, pravix::Object*, int32_t))                                      \
    X(MeshSetTrianglesImpl, "TessalyEngine.Mesh", "SetTrianglesImpl",                                                  \
      "(System.Int32,System.Array,System.Int32,System.Boolean)",                                                       \
      bool(pravix::Object*, int32_t, pravix::Object*, int32_t, bool))

// TessalyEngine.MeshFilter
#define TESSALY_MESH_FILTER_INTERNAL_CALLS(X)                                                                          \
    X(MeshFilterGetMesh, "TessalyEngine.MeshFilter", "get_mesh", "()", pravix::Object*(pravix::Object*))               \
    X(MeshFilterSetMesh, "TessalyEngine.MeshFilter", "set_mesh", "(TessalyEngine.Mesh)",                               \
      void(pravix::Object*, pravix::Object*))

// TessalyEngine.QualitySettings
#define TESSALY_QUALITY_SETTINGS_INTERNAL_CALLS(X)                                                                     \
    X(QualitySettingsGetActiveColorSpace, "TessalyEngine.QualitySettings", "get_activeColorSpace", "()", int32_t())

// TessalyEngine.Renderer
#define TESSALY_RENDERER_INTERNAL_CALLS(X)                                                                             \
    X(RendererGetMaterial, "TessalyEngine.Renderer", "get_material", "()", pravix::Object*(pravix::Object*))           \
    X(RendererGetMaterials, "TessalyEngine.Renderer", "get_materials", "()", pravix::Object*(pravix::Object*))         \
    X(RendererGetSharedMaterial, "TessalyEngine.Renderer", "get_sharedMaterial", "()",                                 \
      pravix::Object*(pravix::Object*))                                                                                \
    X(RendererGetSortingLayerID, "TessalyEngine.Renderer", "get_sortingLayerID", "()", int32_t(pravix::Object*))       \
    X(RendererGetSortingLayerName, "TessalyEngine.Renderer", "get_sortingLayerName", "()",                             \
      pravix::String*(pravix::Object*))                                                                                \
    X(RendererGetSortingOrder, "TessalyEngine.Renderer", "get_sortingOrder", "()", int32_t(pravix::Object*))           \
    X(RendererSetSharedMaterial, "TessalyEngine.Renderer", "set_sharedMaterial", "(TessalyEngine.Material)",           \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(RendererSetSharedMaterials, "TessalyEngine.Renderer", "set_sharedMaterials", "(TessalyEngine.Material[])",       \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(RendererSetSortingLayerName, "TessalyEngine.Renderer", "set_sortingLayerName", "(System.String)",                \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(RendererSetSortingOrder, "TessalyEngine.Renderer", "set_sortingOrder", "(System.Int32)",                         \
      void(pravix::Object*, int32_t))

// TessalyEngine.Shader
#define TESSALY_SHADER_INTERNAL_CALLS(X)                                                                               \
    X(ShaderFind, "TessalyEngine.Shader", "Find", "(System.String)", pravix::Object*(pravix::String*))                 \
    X(ShaderPropertyToID, "TessalyEngine.Shader", "PropertyToID", "(System.String)", int32_t(pravix::String*))

// TessalyEngine.Texture
#define TESSALY_TEXTURE_INTERNAL_CALLS(X)                                                                              \
    X(TextureInternalGetHeight, "TessalyEngine.Texture", "Internal_GetHeight", "(TessalyEngine.Texture)",              \
      int32_t(pravix::Object*))                                                                                        \
    X(TextureInternalGetWidth, "TessalyEngine.Texture", "Internal_GetWidth", "(TessalyEngine.Texture)",                \
      int32_t(pravix::Object*))                                                                                        \
    X(TextureGetTexelSize, "TessalyEngine.Texture", "INTERNAL_get_texelSize", "(TessalyEngine.Vector2&)",              \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(TextureSetFilterMode, "TessalyEngine.Texture", "set_filterMode", "(TessalyEngine.FilterMode)",                   \
      void(pravix::Object*, int32_t))                                                                                  \
    X(TextureGetWrapMode, "TessalyEngine.Texture", "get_wrapMode", "()", int32_t(pravix::Object*))                     \
    X(TextureSetWrapMode, "TessalyEngine.Texture", "set_wrapMode", "(TessalyEngine.TextureWrapMode)",                  \
      void(pravix::Object*, int32_t))

// TessalyEngine.Texture2D
#define TESSALY_TEXTURE2D_INTERNAL_CALLS(X)                                                                            \
    X(Texture2DInternalCreate, "TessalyEngine.Texture2D", "Internal_Create",                                           \
      "(TessalyEngine.Texture2D,System.Int32,System.Int32,TessalyEngine.TextureFormat,System.Boolean,System.Boolean,"  \
      "System.IntPtr)",                                                                                                \
      void(pravix::Object*, int32_t, int32_t, int32_t, bool, bool, void*))                                             \
    X(Texture2DGetWhiteTexture, "TessalyEngine.Texture2D", "get_whiteTexture", "()", pravix::Object*())                \
    X(Texture2DSetPixel, "TessalyEngine.Texture2D", "INTERNAL_CALL_SetPixel",                                          \
      "(TessalyEngine.Texture2D,System.Int32,System.Int32,TessalyEngine.Color&)",                                      \
      void(pravix::Object*, int32_t, int32_t, TessalyEngine::Color*))                                                  \
    X(Texture2DGetPixelBilinear, "TessalyEngine.Texture2D", "INTERNAL_CALL_GetPixelBilinear",                          \
      "(TessalyEngine.Texture2D,System.Single,System.Single,TessalyEngine.Color&)",                                    \
      void(pravix::Object*, float, float, TessalyEngine::Color*))                                                      \
    X(Texture2DSetPixels, "TessalyEngine.Texture2D", "SetPixels",                                                      \
      "(System.Int32,System.Int32,System.Int32,System.Int32,TessalyEngine.Color[],System.Int32)",                      \
      void(pravix::Object*, int32_t, int32_t, int32_t, int32_t, pravix::Object*, int32_t))                             \
    X(Texture2DApply, "TessalyEngine.Texture2D", "Apply", "(System.Boolean,System.Boolean)",                           \
      void(pravix::Object*, bool, bool))                                                                               \
    X(Texture2DReadPixels, "TessalyEngine.Texture2D", "INTERNAL_CALL_ReadPixels",                                      \
      "(TessalyEngine.Texture2D,TessalyEngine.Rect&,System.Int32,System.Int32,System.Boolean)",                        \
      void(pravix::Object*, TessalyEngine::Rect*, int32_t, int32_t, bool))                                             \
    X(Texture2DEncodeToPNG, "TessalyEngine.Texture2D", "EncodeToPNG", "()", pravix::Object*(pravix::Object*))

// TessalyEngine.RenderTexture
#define TESSALY_RENDER_TEXTURE_INTERNAL_CALLS(X)                                                                       \
    X(RenderTextureInternalGetWidth, "TessalyEngine.RenderTexture", "Internal_GetWidth",                               \
      "(TessalyEngine.RenderTexture)", int32_t(pravix::Object*))                                                       \
    X(RenderTextureInternalGetHeight, "TessalyEngine.RenderTexture", "Internal_GetHeight",                             \
      "(TessalyEngine.RenderTexture)", int32_t(pravix::Object*))

// TessalyEngine.SortingLayer
#define TESSALY_SORTING_LAYER_INTERNAL_CALLS(X)                                                                        \
    X(SortingLayerGetLayerValueFromID, "TessalyEngine.SortingLayer", "GetLayerValueFromID", "(System.Int32)",          \
      int32_t(int32_t))

// TessalyEngine.Sprite, TessalyEngine.SpriteRenderer and TessalyEngine.Sprites.DataUtility
#define TESSALY_SPRITE_INTERNAL_CALLS(X)                                                                               \
    X(SpriteGetBounds, "TessalyEngine.Sprite", "INTERNAL_get_bounds", "(TessalyEngine.Bounds&)",                       \
      void(pravix::Object*, TessalyEngine::Bounds*))                                                                   \
    X(SpriteGetRect, "TessalyEngine.Sprite", "INTERNAL_get_rect", "(TessalyEngine.Rect&)",                             \
      void(pravix::Object*, TessalyEngine::Rect*))                                                                     \
    X(SpriteGetPixelsPerUnit, "TessalyEngine.Sprite", "get_pixelsPerUnit", "()", float(pravix::Object*))               \
    X(SpriteGetTexture, "TessalyEngine.Sprite", "get_texture", "()", pravix::Object*(pravix::Object*))                 \
    X(SpriteGetAssociatedAlphaSplitTexture, "TessalyEngine.Sprite", "get_associatedAlphaSplitTexture", "()",           \
      pravix::Object*(pravix::Object*))                                                                                \
    X(SpriteGetTextureRect, "TessalyEngine.Sprite", "INTERNAL_get_textureRect", "(TessalyEngine.Rect&)",               \
      void(pravix::Object*, TessalyEngine::Rect*))                                                                     \
    X(SpriteInternalGetTextureRectOffset, "TessalyEngine.Sprite", "Internal_GetTextureRectOffset",                     \
      "(TessalyEngine.Sprite,TessalyEngine.Vector2&)", void(pravix::Object*, TessalyEngine::Vector2*))                 \
    X(SpriteGetPacked, "TessalyEngine.Sprite", "get_packed", "()", bool(pravix::Object*))                              \
    X(SpriteGetBorder, "TessalyEngine.Sprite", "INTERNAL_get_border", "(TessalyEngine.Vector4&)",                      \
      void(pravix::Object*, TessalyEngine::Vector4*))                                                                  \
    X(SpriteRendererGetSpriteInternal, "TessalyEngine.SpriteRenderer", "GetSprite_INTERNAL", "()",                     \
      pravix::Object*(pravix::Object*))                                                                                \
    X(SpriteRendererSetSpriteInternal, "TessalyEngine.SpriteRenderer", "SetSprite_INTERNAL", "(TessalyEngine.Sprite)", \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(SpriteRendererGetColor, "TessalyEngine.SpriteRenderer", "INTERNAL_get_color", "(TessalyEngine.Color&)",          \
      void(pravix::Object*, TessalyEngine::Color*))                                                                    \
    X(SpriteRendererSetColor, "TessalyEngine.SpriteRenderer", "INTERNAL_set_color", "(TessalyEngine.Color&)",          \
      void(pravix::Object*, TessalyEngine::Color*))                                                                    \
    X(DataUtilityGetInnerUV, "TessalyEngine.Sprites.DataUtility", "INTERNAL_CALL_GetInnerUV",                          \
      "(TessalyEngine.Sprite,TessalyEngine.Vector4&)", void(pravix::Object*, TessalyEngine::Vector4*))                 \
    X(DataUtilityGetOuterUV, "TessalyEngine.Sprites.DataUtility", "INTERNAL_CALL_GetOuterUV",                          \
      "(TessalyEngine.Sprite,TessalyEngine.Vector4&)", void(pravix::Object*, TessalyEngine::Vector4*))                 \
    X(DataUtilityGetPadding, "TessalyEngine.Sprites.DataUtility", "INTERNAL_CALL_GetPadding",                          \
      "(TessalyEngine.Sprite,TessalyEngine.Vector4&)", void(pravix::Object*, TessalyEngine::Vector4*))                 \
    X(DataUtilityGetMinSize, "TessalyEngine.Sprites.DataUtility", "Internal_GetMinSize",                               \
      "(TessalyEngine.Sprite,TessalyEngine.Vector2&)", void(pravix::Object*, TessalyEngine::Vector2*))

// TessalyEngine.TextAsset
#define TESSALY_TEXT_ASSET_INTERNAL_CALLS(X)                                                                           \
    X(TextAssetGetText, "TessalyEngine.TextAsset", "get_text", "()", pravix::String*(pravix::Object*))                 \
    X(TextAssetGetBytes, "TessalyEngine.TextAsset", "get_bytes", "()", pravix::Object*(pravix::Object*))

// TessalyEngine.TextGenerator
#define TESSALY_TEXT_GENERATOR_INTERNAL_CALLS(X)                                                                       \
    X(TextGeneratorInit, "TessalyEngine.TextGenerator", "Init", "()", void(TessalyEngine::TextGenerator*))             \
    X(TextGeneratorDisposeCpp, "TessalyEngine.TextGenerator", "Dispose_cpp", "()",                                     \
      void(TessalyEngine::TextGenerator*))                                                                             \
    X(TextGeneratorPopulateInternal, "TessalyEngine.TextGenerator", "INTERNAL_CALL_Populate_Internal_cpp",             \
      "(TessalyEngine.TextGenerator,System.String,TessalyEngine.Font,TessalyEngine.Color&,System.Int32,System."        \
      "Single,System.Single,TessalyEngine.FontStyle,System.Boolean,System.Boolean,System.Int32,System.Int32,System."   \
      "Int32,System.Int32,System.Boolean,TessalyEngine.TextAnchor,System.Single,System.Single,System.Single,System."   \
      "Single,System.Boolean,System.Boolean,System.UInt32&)",                                                          \
      bool(TessalyEngine::TextGenerator*, pravix::String*, pravix::Object*, TessalyEngine::Color*, int32_t, float,     \
           float, int32_t, bool, bool, int32_t, int32_t, int32_t, int32_t, bool, int32_t, float, float, float, float,  \
           bool, bool, uint32_t*))                                                                                     \
    X(TextGeneratorGetCharactersInternal, "TessalyEngine.TextGenerator", "GetCharactersInternal", "(System.Object)",   \
      void(TessalyEngine::TextGenerator*, pravix::Object*))                                                            \
    X(TextGeneratorGetLinesInternal, "TessalyEngine.TextGenerator", "GetLinesInternal", "(System.Object)",             \
      void(TessalyEngine::TextGenerator*, pravix::Object*))                                                            \
    X(TextGeneratorGetVerticesInternal, "TessalyEngine.TextGenerator", "GetVerticesInternal", "(System.Object)",       \
      void(TessalyEngine::TextGenerator*, pravix::Object*))                                                            \
    X(TextGeneratorGetRectExtents, "TessalyEngine.TextGenerator", "INTERNAL_get_rectExtents", "(TessalyEngine.Rect&)", \
      void(TessalyEngine::TextGenerator*, TessalyEngine::Rect*))                                                       \
    X(TextGeneratorGetCharacterCount, "TessalyEngine.TextGenerator", "get_characterCount", "()",                       \
      int32_t(TessalyEngine::TextGenerator*))                                                                          \
    X(TextGeneratorGetLineCount, "TessalyEngine.TextGenerator", "get_lineCount", "()",                                 \
      int32_t(TessalyEngine::TextGenerator*))

// TessalyEngine.UnhandledExceptionHandler
#define TESSALY_UNHANDLED_EXCEPTION_HANDLER_INTERNAL_CALLS(X)                                                          \
    X(UnhandledExceptionHandlerNativeUnhandledExceptionHandler, "TessalyEngine.UnhandledExceptionHandler",             \
      "NativeUnhandledExceptionHandler", "()", void())

// TessalyEngine.Transform
#define TESSALY_TRANSFORM_INTERNAL_CALLS(X)                                                                            \
    X(TransformGetPosition, "TessalyEngine.Transform", "INTERNAL_get_position", "(TessalyEngine.Vector3&)",            \
      void(pravix::Object*, TessalyEngine::Vector3*))                                                                  \
    X(TransformSetPosition, "TessalyEngine.Transform", "INTERNAL_set_position", "(TessalyEngine.Vector3&)",            \
      void(pravix::Object*, TessalyEngine::Vector3*))                                                                  \
    X(TransformGetLocalPosition, "TessalyEngine.Transform", "INTERNAL_get_localPosition", "(TessalyEngine.Vector3&)",  \
      void(pravix::Object*, TessalyEngine::Vector3*))                                                                  \
    X(TransformSetLocalPosition, "TessalyEngine.Transform", "INTERNAL_set_localPosition", "(TessalyEngine.Vector3&)",  \
      void(pravix::Object*, TessalyEngine::Vector3*))                                                                  \
    X(TransformGetRotation, "TessalyEngine.Transform", "INTERNAL_get_rotation", "(TessalyEngine.Quaternion&)",         \
      void(pravix::Object*, TessalyEngine::Quaternion*))                                                               \
    X(TransformSetRotation, "TessalyEngine.Transform", "INTERNAL_set_rotation", "(TessalyEngine.Quaternion&)",         \
      void(pravix::Object*, TessalyEngine::Quaternion*))                                                               \
    X(TransformGetLocalRotation, "TessalyEngine.Transform", "INTERNAL_get_localRotation",                              \
      "(TessalyEngine.Quaternion&)", void(pravix::Object*, TessalyEngine::Quaternion*))                                \
    X(TransformSetLocalRotation, "TessalyEngine.Transform", "INTERNAL_set_localRotation",                              \
      "(TessalyEngine.Quaternion&)", void(pravix::Object*, TessalyEngine::Quaternion*))                                \
    X(TransformGetLocalScale, "TessalyEngine.Transform", "INTERNAL_get_localScale", "(TessalyEngine.Vector3&)",        \
      void(pravix::Object*, TessalyEngine::Vector3*))                                                                  \
    X(TransformSetLocalScale, "TessalyEngine.Transform", "INTERNAL_set_localScale", "(TessalyEngine.Vector3&)",        \
      void(pravix::Object*, TessalyEngine::Vector3*))                                                                  \
    X(TransformGetLossyScale, "TessalyEngine.Transform", "INTERNAL_get_lossyScale", "(TessalyEngine.Vector3&)",        \
      void(pravix::Object*, TessalyEngine::Vector3*))                                                                  \
    X(TransformGetWorldToLocalMatrix, "TessalyEngine.Transform", "INTERNAL_get_worldToLocalMatrix",                    \
      "(TessalyEngine.Matrix4x4&)", void(pravix::Object*, TessalyEngine::Matrix4x4*))                                  \
    X(TransformGetLocalToWorldMatrix, "TessalyEngine.Transform", "INTERNAL_get_localToWorldMatrix",                    \
      "(TessalyEngine.Matrix4x4&)", void(pravix::Object*, TessalyEngine::Matrix4x4*))                                  \
    X(TransformGetParentInternal, "TessalyEngine.Transform", "get_parentInternal", "()",                               \
      pravix::Object*(pravix::Object*))                                                                                \
    X(TransformSetParentInternal, "TessalyEngine.Transform", "set_parentInternal", "(TessalyEngine.Transform)",        \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(TransformSetParent, "TessalyEngine.Transform", "SetParent", "(TessalyEngine.Transform,System.Boolean)",          \
      void(pravix::Object*, pravix::Object*, bool))                                                                    \
    X(TransformGetRoot, "TessalyEngine.Transform", "get_root", "()", pravix::Object*(pravix::Object*))                 \
    X(TransformGetChildCount, "TessalyEngine.Transform", "get_childCount", "()", int32_t(pravix::Object*))             \
    X(TransformGetChild, "TessalyEngine.Transform", "GetChild", "(System.Int32)",                                      \
      pravix::Object*(pravix::Object*, int32_t))                                                                       \
    X(TransformSetAsFirstSibling, "TessalyEngine.Transform", "SetAsFirstSibling", "()", void(pravix::Object*))         \
    X(TransformFind, "TessalyEngine.Transform", "Find", "(System.String)",                                             \
      pravix::Object*(pravix::Object*, pravix::String*))                                                               \
    X(TransformIsChildOf, "TessalyEngine.Transform", "IsChildOf", "(TessalyEngine.Transform)",                         \
      bool(pravix::Object*, pravix::Object*))                                                                          \
    X(TransformGetHasChanged, "TessalyEngine.Transform", "get_hasChanged", "()", bool(pravix::Object*))                \
    X(TransformSetHasChanged, "TessalyEngine.Transform", "set_hasChanged", "(System.Boolean)",                         \
      void(pravix::Object*, bool))                                                                                     \
    X(TransformTransformDirection, "TessalyEngine.Transform", "INTERNAL_CALL_TransformDirection",                      \
      "(TessalyEngine.Transform,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                       \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(TransformInverseTransformDirection, "TessalyEngine.Transform", "INTERNAL_CALL_InverseTransformDirection",        \
      "(TessalyEngine.Transform,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                       \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(TransformTransformPoint, "TessalyEngine.Transform", "INTERNAL_CALL_TransformPoint",                              \
      "(TessalyEngine.Transform,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                       \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(TransformInverseTransformPoint, "TessalyEngine.Transform", "INTERNAL_CALL_InverseTransformPoint",                \
      "(TessalyEngine.Transform,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                       \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(TransformRotateAroundInternal, "TessalyEngine.Transform", "INTERNAL_CALL_RotateAroundInternal",                  \
      "(TessalyEngine.Transform,TessalyEngine.Vector3&,System.Single)",                                                \
      void(pravix::Object*, TessalyEngine::Vector3*, float))                                                           \
    X(TransformLookAt, "TessalyEngine.Transform", "INTERNAL_CALL_LookAt",                                              \
      "(TessalyEngine.Transform,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                       \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))

// TessalyEngine.AsyncOperation
#define TESSALY_ASYNC_OPERATION_INTERNAL_CALLS(X)                                                                      \
    X(AsyncOperationInternalDestroy, "TessalyEngine.AsyncOperation", "InternalDestroy", "()", void(pravix::Object*))   \
    X(AsyncOperationGetIsDone, "TessalyEngine.AsyncOperation", "get_isDone", "()", bool(pravix::Object*))              \
    X(AsyncOperationGetProgress, "TessalyEngine.AsyncOperation", "get_progress", "()", float(pravix::Object*))         \
    X(AsyncOperationGetPriority, "TessalyEngine.AsyncOperation", "get_priority", "()", int32_t(pravix::Object*))       \
    X(AsyncOperationSetPriority, "TessalyEngine.AsyncOperation", "set_priority", "(System.Int32)",                     \
      void(pravix::Object*, int32_t))                                                                                  \
    X(AsyncOperationGetAllowSceneActivation, "TessalyEngine.AsyncOperation", "get_allowSceneActivation", "()",         \
      bool(pravix::Object*))                                                                                           \
    X(AsyncOperationSetAllowSceneActivation, "TessalyEngine.AsyncOperation", "set_allowSceneActivation",               \
      "(System.Boolean)", void(pravix::Object*, bool))

// TessalyEngine.Canvas
#define TESSALY_CANVAS_INTERNAL_CALLS(X)                                                                               \
    X(CanvasGetRenderMode, "TessalyEngine.Canvas", "get_renderMode", "()", int32_t(pravix::Object*))                   \
    X(CanvasGetIsRootCanvas, "TessalyEngine.Canvas", "get_isRootCanvas", "()", bool(pravix::Object*))                  \
    X(CanvasGetWorldCamera, "TessalyEngine.Canvas", "get_worldCamera", "()", pravix::Object*(pravix::Object*))         \
    X(CanvasGetScaleFactor, "TessalyEngine.Canvas", "get_scaleFactor", "()", float(pravix::Object*))                   \
    X(CanvasSetScaleFactor, "TessalyEngine.Canvas", "set_scaleFactor", "(System.Single)",                              \
      void(pravix::Object*, float))                                                                                    \
    X(CanvasGetReferencePixelsPerUnit, "TessalyEngine.Canvas", "get_referencePixelsPerUnit", "()",                     \
      float(pravix::Object*))                                                                                          \
    X(CanvasSetReferencePixelsPerUnit, "TessalyEngine.Canvas", "set_referencePixelsPerUnit", "(System.Single)",        \
      void(pravix::Object*, float))                                                                                    \
    X(CanvasGetPixelPerfect, "TessalyEngine.Canvas", "get_pixelPerfect", "()", bool(pravix::Object*))                  \
    X(CanvasGetRenderOrder, "TessalyEngine.Canvas", "get_renderOrder", "()", int32_t(pravix::Object*))                 \
    X(CanvasGetOverrideSorting, "TessalyEngine.Canvas", "get_overrideSorting", "()", bool(pravix::Object*))            \
    X(CanvasSetOverrideSorting, "TessalyEngine.Canvas", "set_overrideSorting", "(System.Boolean)",                     \
      void(pravix::Object*, bool))                                                                                     \
    X(CanvasGetSortingOrder, "TessalyEngine.Canvas", "get_sortingOrder", "()", int32_t(pravix::Object*))               \
    X(CanvasSetSortingOrder, "TessalyEngine.Canvas", "set_sortingOrder", "(System.Int32)",                             \
      void(pravix::Object*, int32_t))                                                                                  \
    X(CanvasGetTargetDisplay, "TessalyEngine.Canvas", "get_targetDisplay", "()", int32_t(pravix::Object*))             \
    X(CanvasGetSortingLayerID, "TessalyEngine.Canvas", "get_sortingLayerID", "()", int32_t(pravix::Object*))           \
    X(CanvasSetSortingLayerID, "TessalyEngine.Canvas", "set_sortingLayerID", "(System.Int32)",                         \
      void(pravix::Object*, int32_t))                                                                                  \
    X(CanvasGetRootCanvas, "TessalyEngine.Canvas", "get_rootCanvas", "()", pravix::Object*(pravix::Object*))           \
    X(CanvasGetDefaultCanvasMaterial, "TessalyEngine.Canvas", "GetDefaultCanvasMaterial", "()", pravix::Object*())     \
    X(CanvasGetETC1SupportedCanvasMaterial, "TessalyEngine.Canvas", "GetETC1SupportedCanvasMaterial", "()",            \
      pravix::Object*())

// TessalyEngine.CanvasGroup and TessalyEngine.CanvasRenderer
#define TESSALY_CANVAS_RENDERER_INTERNAL_CALLS(X)                                                                      \
    X(CanvasGroupGetAlpha, "TessalyEngine.CanvasGroup", "get_alpha", "()", float(pravix::Object*))                     \
    X(CanvasGroupSetAlpha, "TessalyEngine.CanvasGroup", "set_alpha", "(System.Single)", void(pravix::Object*, float))  \
    X(CanvasGroupGetInteractable, "TessalyEngine.CanvasGroup", "get_interactable", "()", bool(pravix::Object*))        \
    X(CanvasGroupGetBlocksRaycasts, "TessalyEngine.CanvasGroup", "get_blocksRaycasts", "()", bool(pravix::Object*))    \
    X(CanvasGroupGetIgnoreParentGroups, "TessalyEngine.CanvasGroup", "get_ignoreParentGroups", "()",                   \
      bool(pravix::Object*))                                                                                           \
    X(CanvasRendererSetColor, "TessalyEngine.CanvasRenderer", "INTERNAL_CALL_SetColor",                                \
      "(TessalyEngine.CanvasRenderer,TessalyEngine.Color&)", void(pravix::Object*, TessalyEngine::Color*))             \
    X(CanvasRendererGetColor, "TessalyEngine.CanvasRenderer", "INTERNAL_CALL_GetColor",                                \
      "(TessalyEngine.CanvasRenderer,TessalyEngine.Color&)", void(pravix::Object*, TessalyEngine::Color*))             \
    X(CanvasRendererEnableRectClipping, "TessalyEngine.CanvasRenderer", "INTERNAL_CALL_EnableRectClipping",            \
      "(TessalyEngine.CanvasRenderer,TessalyEngine.Rect&)", void(pravix::Object*, TessalyEngine::Rect*))               \
    X(CanvasRendererDisableRectClipping, "TessalyEngine.CanvasRenderer", "DisableRectClipping", "()",                  \
      void(pravix::Object*))                                                                                           \
    X(CanvasRendererSetHasPopInstruction, "TessalyEngine.CanvasRenderer", "set_hasPopInstruction", "(System.Boolean)", \
      void(pravix::Object*, bool))                                                                                     \
    X(CanvasRendererGetMaterialCount, "TessalyEngine.CanvasRenderer", "get_materialCount", "()",                       \
      int32_t(pravix::Object*))                                                                                        \
    X(CanvasRendererSetMaterialCount, "TessalyEngine.CanvasRenderer", "set_materialCount", "(System.Int32)",           \
      void(pravix::Object*, int32_t))                                                                                  \
    X(CanvasRendererSetMaterial, "TessalyEngine.CanvasRenderer", "SetMaterial",                                        \
      "(TessalyEngine.Material,System.Int32)", void(pravix::Object*, pravix::Object*, int32_t))                        \
    X(CanvasRendererSetPopMaterialCount, "TessalyEngine.CanvasRenderer", "set_popMaterialCount", "(System.Int32)",     \
      void(pravix::Object*, int32_t))                                                                                  \
    X(CanvasRendererSetPopMaterial, "TessalyEngine.CanvasRenderer", "SetPopMaterial",                                  \
      "(TessalyEngine.Material,System.Int32)", void(pravix::Object*, pravix::Object*, int32_t))                        \
    X(CanvasRendererSetTexture, "TessalyEngine.CanvasRenderer", "SetTexture", "(TessalyEngine.Texture)",               \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(CanvasRendererSetAlphaTexture, "TessalyEngine.CanvasRenderer", "SetAlphaTexture", "(TessalyEngine.Texture)",     \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(CanvasRendererSetMesh, "TessalyEngine.CanvasRenderer", "SetMesh", "(TessalyEngine.Mesh)",                        \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(CanvasRendererClear, "TessalyEngine.CanvasRenderer", "Clear", "()", void(pravix::Object*))                       \
    X(CanvasRendererSplitUIVertexStreamsInternal, "TessalyEngine.CanvasRenderer", "SplitUIVertexStreamsInternal",      \
      "(System.Object,System.Object,System.Object,System.Object,System.Object,System.Object,System.Object)",           \
      void(pravix::Object*, pravix::Object*, pravix::Object*, pravix::Object*, pravix::Object*, pravix::Object*,       \
           pravix::Object*))                                                                                           \
    X(CanvasRendererSplitIndicesStreamsInternal, "TessalyEngine.CanvasRenderer", "SplitIndiciesStreamsInternal",       \
      "(System.Object,System.Object)", void(pravix::Object*, pravix::Object*))                                         \
    X(CanvasRendererCreateUIVertexStreamInternal, "TessalyEngine.CanvasRenderer", "CreateUIVertexStreamInternal",      \
      "(System.Object,System.Object,System.Object,System.Object,System.Object,System.Object,System.Object,System."     \
      "Object)",                                                                                                       \
      void(pravix::Object*, pravix::Object*, pravix::Object*, pravix::Object*, pravix::Object*, pravix::Object*,       \
           pravix::Object*, pravix::Object*))                                                                          \
    X(CanvasRendererGetCull, "TessalyEngine.CanvasRenderer", "get_cull", "()", bool(pravix::Object*))                  \
    X(CanvasRendererSetCull, "TessalyEngine.CanvasRenderer", "set_cull", "(System.Boolean)",                           \
      void(pravix::Object*, bool))                                                                                     \
    X(CanvasRendererGetAbsoluteDepth, "TessalyEngine.CanvasRenderer", "get_absoluteDepth", "()",                       \
      int32_t(pravix::Object*))                                                                                        \
    X(CanvasRendererGetHasMoved, "TessalyEngine.CanvasRenderer", "get_hasMoved", "()", bool(pravix::Object*))

// TessalyEngine.Font
#define TESSALY_FONT_INTERNAL_CALLS(X)                                                                                 \
    X(FontGetMaterial, "TessalyEngine.Font", "get_material", "()", pravix::Object*(pravix::Object*))                   \
    X(FontHasCharacter, "TessalyEngine.Font", "HasCharacter", "(System.Char)", bool(pravix::Object*, char16_t))        \
    X(FontGetFontNames, "TessalyEngine.Font", "get_fontNames", "()",                                                   \
      pravix::Array<pravix::Ref<pravix::String>>*(pravix::Object*))                                                    \
    X(FontRequestCharactersInTexture, "TessalyEngine.Font", "RequestCharactersInTexture",                              \
      "(System.String,System.Int32,TessalyEngine.FontStyle)",                                                          \
      void(pravix::Object*, pravix::String*, int32_t, int32_t))                                                        \
    X(FontGetCharacterInfo, "TessalyEngine.Font", "GetCharacterInfo",                                                  \
      "(System.Char,TessalyEngine.CharacterInfo&,System.Int32,TessalyEngine.FontStyle)",                               \
      bool(pravix::Object*, char16_t, TessalyEngine::CharacterInfo*, int32_t, int32_t))                                \
    X(FontGetDynamic, "TessalyEngine.Font", "get_dynamic", "()", bool(pravix::Object*))                                \
    X(FontGetFontSize, "TessalyEngine.Font", "get_fontSize", "()", int32_t(pravix::Object*))

// TessalyEngine.RectTransform
#define TESSALY_RECT_TRANSFORM_INTERNAL_CALLS(X)                                                                       \
    X(RectTransformGetRect, "TessalyEngine.RectTransform", "INTERNAL_get_rect", "(TessalyEngine.Rect&)",               \
      void(pravix::Object*, TessalyEngine::Rect*))                                                                     \
    X(RectTransformGetAnchorMin, "TessalyEngine.RectTransform", "INTERNAL_get_anchorMin", "(TessalyEngine.Vector2&)",  \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformSetAnchorMin, "TessalyEngine.RectTransform", "INTERNAL_set_anchorMin", "(TessalyEngine.Vector2&)",  \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformGetAnchorMax, "TessalyEngine.RectTransform", "INTERNAL_get_anchorMax", "(TessalyEngine.Vector2&)",  \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformSetAnchorMax, "TessalyEngine.RectTransform", "INTERNAL_set_anchorMax", "(TessalyEngine.Vector2&)",  \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformGetAnchoredPosition, "TessalyEngine.RectTransform", "INTERNAL_get_anchoredPosition",                \
      "(TessalyEngine.Vector2&)", void(pravix::Object*, TessalyEngine::Vector2*))                                      \
    X(RectTransformSetAnchoredPosition, "TessalyEngine.RectTransform", "INTERNAL_set_anchoredPosition",                \
      "(TessalyEngine.Vector2&)", void(pravix::Object*, TessalyEngine::Vector2*))                                      \
    X(RectTransformGetSizeDelta, "TessalyEngine.RectTransform", "INTERNAL_get_sizeDelta", "(TessalyEngine.Vector2&)",  \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformSetSizeDelta, "TessalyEngine.RectTransform", "INTERNAL_set_sizeDelta", "(TessalyEngine.Vector2&)",  \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformGetPivot, "TessalyEngine.RectTransform", "INTERNAL_get_pivot", "(TessalyEngine.Vector2&)",          \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformSetPivot, "TessalyEngine.RectTransform", "INTERNAL_set_pivot", "(TessalyEngine.Vector2&)",          \
      void(pravix::Object*, TessalyEngine::Vector2*))

// TessalyEngine.RectTransformUtility
#define TESSALY_RECT_TRANSFORM_UTILITY_INTERNAL_CALLS(X)                                                               \
    X(RectTransformUtilityRectangleContainsScreenPoint, "TessalyEngine.RectTransformUtility",                          \
      "INTERNAL_CALL_RectangleContainsScreenPoint",                                                                    \
      "(TessalyEngine.RectTransform,TessalyEngine.Vector2&,TessalyEngine.Camera)",                                     \
      bool(pravix::Object*, TessalyEngine::Vector2*, pravix::Object*))                                                 \
    X(RectTransformUtilityPixelAdjustPoint, "TessalyEngine.RectTransformUtility", "INTERNAL_CALL_PixelAdjustPoint",    \
      "(TessalyEngine.Vector2&,TessalyEngine.Transform,TessalyEngine.Canvas,TessalyEngine.Vector2&)",                  \
      void(TessalyEngine::Vector2*, pravix::Object*, pravix::Object*, TessalyEngine::Vector2*))                        \
    X(RectTransformUtilityPixelAdjustRect, "TessalyEngine.RectTransformUtility", "INTERNAL_CALL_PixelAdjustRect",      \
      "(TessalyEngine.RectTransform,TessalyEngine.Canvas,TessalyEngine.Rect&)",                                        \
      void(pravix::Object*, pravix::Object*, TessalyEngine::Rect*))

// TessalyEngine.Resources
#define TESSALY_RESOURCES_INTERNAL_CALLS(X)                                                                            \
    X(ResourcesFindObjectsOfTypeAll, "TessalyEngine.Resources", "FindObjectsOfTypeAll", "(System.Type)",               \
      pravix::Object*(pravix::Object*))                                                                                \
    X(ResourcesLoad, "TessalyEngine.Resources", "Load", "(System.String,System.Type)",                                 \
      pravix::Object*(pravix::String*, pravix::Object*))                                                               \
    X(ResourcesLoadAll, "TessalyEngine.Resources", "LoadAll", "(System.String,System.Type)",                           \
      pravix::Object*(pravix::String*, pravix::Object*))                                                               \
    X(ResourcesGetBuiltinResource, "TessalyEngine.Resources", "GetBuiltinResource", "(System.Type,System.String)",     \
      pravix::Object*(pravix::Object*, pravix::String*))                                                               \
    X(ResourcesUnloadUnusedAssets, "TessalyEngine.Resources", "UnloadUnusedAssets", "()", pravix::Object*())

// TessalyEngine.SceneManagement.Scene and SceneManager
#define TESSALY_SCENE_MANAGEMENT_INTERNAL_CALLS(X)                                                                     \
    X(SceneGetNameInternal, "TessalyEngine.SceneManagement.Scene", "GetNameInternal", "(System.Int32)",                \
      pravix::String*(int32_t))                                                                                        \
    X(SceneManagerGetActiveScene, "TessalyEngine.SceneManagement.SceneManager", "INTERNAL_CALL_GetActiveScene",        \
      "(TessalyEngine.SceneManagement.Scene&)", void(TessalyEngine::SceneManagement::Scene*))                          \
    X(SceneManagerLoadSceneAsyncNameIndexInternal, "TessalyEngine.SceneManagement.SceneManager",                       \
      "LoadSceneAsyncNameIndexInternal", "(System.String,System.Int32,System.Boolean,System.Boolean)",                 \
      pravix::Object*(pravix::String*, int32_t, bool, bool))

// TessalyEngine.ScriptEventBase
#define TESSALY_SCRIPT_EVENT_INTERNAL_CALLS(X)                                                                         \
    X(ScriptEventBaseIsLoadedFromAssetBundle, "TessalyEngine.ScriptEventBase", "Internal_IsLoadedFromAssetBundle",     \
      "(TessalyEngine.Object)", bool(pravix::Object*))
