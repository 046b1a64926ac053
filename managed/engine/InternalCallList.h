#pragma once
#include "managed/engine/ApplicationInternalCallList.h"
#include "managed/engine/IMGUIInternalCallList.h"
#include "managed/engine/InternalCallEntry.h"
#include "managed/engine/InternalCalls/AnalyticsCalls.h"
#include "managed/engine/InternalCalls/AndroidJNICalls.h"
#include "managed/engine/InternalCalls/AnimationCalls.h"
#include "managed/engine/InternalCalls/AnimationCurveCalls.h"
#include "managed/engine/InternalCalls/AnimationStateCalls.h"
#include "managed/engine/InternalCalls/AnimatorCalls.h"
#include "managed/engine/InternalCalls/AsyncOperationCalls.h"
#include "managed/engine/InternalCalls/AudioClipCalls.h"
#include "managed/engine/InternalCalls/AudioSourceCalls.h"
#include "managed/engine/InternalCalls/BehaviourCalls.h"
#include "managed/engine/InternalCalls/BitStreamCalls.h"
#include "managed/engine/InternalCalls/CameraCalls.h"
#include "managed/engine/InternalCalls/CanvasCalls.h"
#include "managed/engine/InternalCalls/CanvasRendererCalls.h"
#include "managed/engine/InternalCalls/ComponentCalls.h"
#include "managed/engine/InternalCalls/CoroutineCalls.h"
#include "managed/engine/InternalCalls/CullingGroupCalls.h"
#include "managed/engine/InternalCalls/DisplayCalls.h"
#include "managed/engine/InternalCalls/FontCalls.h"
#include "managed/engine/InternalCalls/GUILayerCalls.h"
#include "managed/engine/InternalCalls/GUITextCalls.h"
#include "managed/engine/InternalCalls/GUITextureCalls.h"
#include "managed/engine/InternalCalls/GameObjectCalls.h"
#include "managed/engine/InternalCalls/GenericMixerPlayableCalls.h"
#include "managed/engine/InternalCalls/GizmosCalls.h"
#include "managed/engine/InternalCalls/GraphicsCalls.h"
#include "managed/engine/InternalCalls/LightCalls.h"
#include "managed/engine/InternalCalls/MaterialCalls.h"
#include "managed/engine/InternalCalls/MeshCalls.h"
#include "managed/engine/InternalCalls/MeshFilterCalls.h"
#include "managed/engine/InternalCalls/NetworkPlayerCalls.h"
#include "managed/engine/InternalCalls/NetworkViewIDCalls.h"
#include "managed/engine/InternalCalls/ObjectCalls.h"
#include "managed/engine/InternalCalls/ParticleSystemCalls.h"
#include "managed/engine/InternalCalls/PingCalls.h"
#include "managed/engine/InternalCalls/PlayableCalls.h"
#include "managed/engine/InternalCalls/PlayablesCalls.h"
#include "managed/engine/InternalCalls/PravixBehaviourCalls.h"
#include "managed/engine/InternalCalls/QualitySettingsCalls.h"
#include "managed/engine/InternalCalls/RectTransformCalls.h"
#include "managed/engine/InternalCalls/RectTransformUtilityCalls.h"
#include "managed/engine/InternalCalls/RenderTextureCalls.h"
#include "managed/engine/InternalCalls/RendererCalls.h"
#include "managed/engine/InternalCalls/ResourcesCalls.h"
#include "managed/engine/InternalCalls/SceneManagementCalls.h"
#include "managed/engine/InternalCalls/ScriptEventCalls.h"
#include "managed/engine/InternalCalls/ScriptableObjectCalls.h"
#include "managed/engine/InternalCalls/ShaderCalls.h"
#include "managed/engine/InternalCalls/SortingLayerCalls.h"
#include "managed/engine/InternalCalls/SpriteCalls.h"
#include "managed/engine/InternalCalls/SystemInfoGraphicsCalls.h"
#include "managed/engine/InternalCalls/TextAssetCalls.h"
#include "managed/engine/InternalCalls/TextGeneratorCalls.h"
#include "managed/engine/InternalCalls/Texture2DCalls.h"
#include "managed/engine/InternalCalls/TextureCalls.h"
#include "managed/engine/InternalCalls/TransformCalls.h"
#include "managed/engine/InternalCalls/UnhandledExceptionHandlerCalls.h"
#include "managed/engine/InternalCalls/ValueTypeCalls.h"
#include "managed/engine/InternalCalls/WWWCalls.h"
#include "managed/engine/PhysicsInternalCallList.h"
#include "managed/engine/ServiceInternalCallList.h"

// Every internal call of the managed API, once, in blocks: the native function that implements it, the managed
// class and member it is registered under, the parameter list of the wrapper's signature string, and
// the C++ type both sides share. The native registration and the managed wrappers are both expanded
// from this list, so a native function whose type differs from its wrapper's fails to compile.
//
// Managed engine objects travel as pravix::Object*, System.Type included; a class's calls sit in a block of
// their own in InternalCalls/, which also declares the block's wrappers: a file of the API includes the
// blocks it calls and no other, so adding a call rebuilds only the files of its class.
//
// TESSALY_INTERNAL_CALLS(X) calls X(nativeFunction, "Namespace.Class", "member", "(Parameter,Types)",
// CppFunctionType) per call. Within each block, classes follow in the case-insensitive order of their full
// names. TESSALY_SERVICE_INTERNAL_CALLS(X) (ServiceInternalCallList.h) holds the calls that the application
// shell implements, in the same form; the shell registers those. TESSALY_COMPONENT_QUERY_INTERNAL_CALLS(X)
// (ComponentQueryInternalCalls.h) holds the few that the typed component queries' templates call, so that
// the headers every script includes stay clear of this list; it is registered with this one.
//
// Registrations are built with TESSALY_INTERNAL_CALL_ENTRY (InternalCallEntry.h), whose cast to the list's
// type is that check.

#define TESSALY_INTERNAL_CALLS(X)                                                                                      \
    TESSALY_ANDROID_JNI_INTERNAL_CALLS(X)                                                                              \
    TESSALY_ANIMATION_INTERNAL_CALLS(X)                                                                                \
    TESSALY_ANIMATION_CURVE_INTERNAL_CALLS(X)                                                                          \
    TESSALY_ANIMATION_STATE_INTERNAL_CALLS(X)                                                                          \
    TESSALY_ANIMATOR_INTERNAL_CALLS(X)                                                                                 \
    TESSALY_ASYNC_OPERATION_INTERNAL_CALLS(X)                                                                          \
    TESSALY_AUDIO_CLIP_INTERNAL_CALLS(X)                                                                               \
    TESSALY_AUDIO_SOURCE_INTERNAL_CALLS(X)                                                                             \
    TESSALY_BEHAVIOUR_INTERNAL_CALLS(X)                                                                                \
    TESSALY_BIT_STREAM_INTERNAL_CALLS(X)                                                                               \
    TESSALY_CAMERA_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_CANVAS_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_CANVAS_RENDERER_INTERNAL_CALLS(X)                                                                          \
    TESSALY_COMPONENT_INTERNAL_CALLS(X)                                                                                \
    TESSALY_COROUTINE_INTERNAL_CALLS(X)                                                                                \
    TESSALY_CULLING_GROUP_INTERNAL_CALLS(X)                                                                            \
    TESSALY_DISPLAY_INTERNAL_CALLS(X)                                                                                  \
    TESSALY_GENERIC_MIXER_PLAYABLE_INTERNAL_CALLS(X)                                                                   \
    TESSALY_PLAYABLE_INTERNAL_CALLS(X)                                                                                 \
    TESSALY_PLAYABLES_INTERNAL_CALLS(X)                                                                                \
    TESSALY_FONT_INTERNAL_CALLS(X)                                                                                     \
    TESSALY_GAME_OBJECT_INTERNAL_CALLS(X)                                                                              \
    TESSALY_GIZMOS_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_GRAPHICS_INTERNAL_CALLS(X)                                                                                 \
    TESSALY_GUI_LAYER_INTERNAL_CALLS(X)                                                                                \
    TESSALY_GUI_TEXT_INTERNAL_CALLS(X)                                                                                 \
    TESSALY_GUI_TEXTURE_INTERNAL_CALLS(X)                                                                              \
    TESSALY_LIGHT_INTERNAL_CALLS(X)                                                                                    \
    TESSALY_MATERIAL_INTERNAL_CALLS(X)                                                                                 \
    TESSALY_MESH_INTERNAL_CALLS(X)                                                                                     \
    TESSALY_MESH_FILTER_INTERNAL_CALLS(X)                                                                              \
    TESSALY_NETWORK_PLAYER_INTERNAL_CALLS(X)                                                                           \
    TESSALY_NETWORK_VIEW_ID_INTERNAL_CALLS(X)                                                                          \
    TESSALY_OBJECT_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_PARTICLE_SYSTEM_INTERNAL_CALLS(X)                                                                          \
    TESSALY_PING_INTERNAL_CALLS(X)                                                                                     \
    TESSALY_CUSTOM_EVENT_DATA_INTERNAL_CALLS(X)                                                                        \
    TESSALY_ANALYTICS_HANDLER_INTERNAL_CALLS(X)                                                                        \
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
    TESSALY_SYSTEM_INFO_GRAPHICS_INTERNAL_CALLS(X)                                                                     \
    TESSALY_TEXT_ASSET_INTERNAL_CALLS(X)                                                                               \
    TESSALY_TEXT_GENERATOR_INTERNAL_CALLS(X)                                                                           \
    TESSALY_TEXTURE_INTERNAL_CALLS(X)                                                                                  \
    TESSALY_TEXTURE2D_INTERNAL_CALLS(X)                                                                                \
    TESSALY_TRANSFORM_INTERNAL_CALLS(X)                                                                                \
    TESSALY_VALUE_TYPE_INTERNAL_CALLS(X)                                                                               \
    TESSALY_UNHANDLED_EXCEPTION_HANDLER_INTERNAL_CALLS(X)                                                              \
    TESSALY_WWW_INTERNAL_CALLS(X)                                                                                      \
    /* Application services, logging and input. */                                                                     \
    TESSALY_APPLICATION_SERVICES_INTERNAL_CALLS(X)                                                                     \
    /* 3D and 2D physics. */                                                                                           \
    TESSALY_PHYSICS_MODULES_INTERNAL_CALLS(X)                                                                          \
    /* The immediate-mode GUI. */                                                                                      \
    TESSALY_IMGUI_INTERNAL_CALLS(X)
