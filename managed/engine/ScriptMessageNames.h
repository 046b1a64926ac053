#pragma once
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"

// Every message the engine sends to scripts by name: the life-cycle methods it looks up in each script
// class, the numbered engine messages scripts receive, and the mouse events.
#define TESSALY_SCRIPT_MESSAGES(X)                                                                                     \
    X(Update)                                                                                                          \
    X(LateUpdate)                                                                                                      \
    X(FixedUpdate)                                                                                                     \
    X(Awake)                                                                                                           \
    X(Start)                                                                                                           \
    X(Main)                                                                                                            \
    X(OnRenderObject)                                                                                                  \
    X(OnEnable)                                                                                                        \
    X(OnDisable)                                                                                                       \
    X(OnRenderImage)                                                                                                   \
    X(OnDrawGizmos)                                                                                                    \
    X(OnGUI)                                                                                                           \
    X(OnValidate)                                                                                                      \
    X(OnSerializeNetworkView)                                                                                          \
    X(OnNetworkInstantiate)                                                                                            \
    X(OnDestroy)                                                                                                       \
    X(OnAudioFilterRead)                                                                                               \
    X(OnDidApplyAnimationProperties)                                                                                   \
    X(OnStateEnter)                                                                                                    \
    X(OnStateExit)                                                                                                     \
    X(OnStateUpdate)                                                                                                   \
    X(OnStateMove)                                                                                                     \
    X(OnStateIK)                                                                                                       \
    X(OnStateMachineEnter)                                                                                             \
    X(OnStateMachineExit)                                                                                              \
    X(OnTriggerEnter)                                                                                                  \
    X(OnTriggerExit)                                                                                                   \
    X(OnTriggerStay)                                                                                                   \
    X(OnCollisionEnter)                                                                                                \
    X(OnCollisionExit)                                                                                                 \
    X(OnCollisionStay)                                                                                                 \
    X(OnCollisionEnter2D)                                                                                              \
    X(OnCollisionExit2D)                                                                                               \
    X(OnCollisionStay2D)                                                                                               \
    X(OnTriggerEnter2D)                                                                                                \
    X(OnTriggerExit2D)                                                                                                 \
    X(OnTriggerStay2D)                                                                                                 \
    X(OnJointBreak2D)                                                                                                  \
    X(OnJointBreak)                                                                                                    \
    X(OnBeforeTransformParentChanged)                                                                                  \
    X(OnTransformParentChanged)                                                                                        \
    X(OnTransformChildrenChanged)                                                                                      \
    X(OnParticleCollision)                                                                                             \
    X(OnParticleTrigger)                                                                                               \
    X(OnBecameVisible)                                                                                                 \
    X(OnBecameInvisible)                                                                                               \
    X(OnWillRenderObject)                                                                                              \
    X(OnPreCull)                                                                                                       \
    X(OnPostRender)                                                                                                    \
    X(OnPreRender)                                                                                                     \
    X(OnControllerColliderHit)                                                                                         \
    X(OnAnimatorMove)                                                                                                  \
    X(OnAnimatorIK)                                                                                                    \
    X(OnServerInitialized)                                                                                             \
    X(OnPlayerConnected)                                                                                               \
    X(OnConnectedToServer)                                                                                             \
    X(OnPlayerDisconnected)                                                                                            \
    X(OnDisconnectedFromServer)                                                                                        \
    X(OnFailedToConnect)                                                                                               \
    X(OnFailedToConnectToMasterServer)                                                                                 \
    X(OnDisconnectedFromMasterServer)                                                                                  \
    X(OnMasterServerEvent)                                                                                             \
    X(OnLevelWasLoaded)                                                                                                \
    X(OnApplicationPause)                                                                                              \
    X(OnApplicationFocus)                                                                                              \
    X(OnApplicationQuit)                                                                                               \
    X(OnTerrainChanged)                                                                                                \
    X(OnRectTransformRemoved)                                                                                          \
    X(OnRectTransformDimensionsChange)                                                                                 \
    X(OnMovieEvent)                                                                                                    \
    X(OnCanvasGroupChanged)                                                                                            \
    X(OnCanvasHierarchyChanged)                                                                                        \
    X(OnMousePress)                                                                                                    \
    X(OnMouseDragging)                                                                                                 \
    X(OnMouseClick)                                                                                                    \
    X(OnMouseRelease)                                                                                                  \
    X(OnMouseEntered)                                                                                                  \
    X(OnMouseHover)                                                                                                    \
    X(OnMouseLeft)

namespace TessalyEngine
{
class Object;

namespace scriptmessages
{
#define TESSALY_SCRIPT_MESSAGE_NAME(Name) #Name,
inline constexpr const char* kNames[] = {TESSALY_SCRIPT_MESSAGES(TESSALY_SCRIPT_MESSAGE_NAME)};
#undef TESSALY_SCRIPT_MESSAGE_NAME
} // namespace scriptmessages
} // namespace TessalyEngine

// A script class that declares a method under a message's name without PRAVIX_MESSAGE would never
// receive the message: its table lacks the method. Methods of the class itself are checked, private ones
// too (the check is a friend); inherited ones belong to their own class's check.
#define TESSALY_CHECK_SCRIPT_MESSAGE(Name)                                                                             \
    static_assert(                                                                                                     \
        !requires { requires std::is_same_v<typename MemberOwnerOf<decltype(&T::Name)>::Type, T>; } ||                 \
            requires { requires std::is_same_v<decltype(T::PravixMessageOwner##Name()), T*>; },                        \
        "a script method named " #Name " is declared without PRAVIX_MESSAGE, so it never receives "                    \
        "its message");

namespace pravix
{
template <class T>
requires std::is_base_of_v<TessalyEngine::Object, T>
struct DeclarationCheck<T>
{
    static constexpr void Verify() { TESSALY_SCRIPT_MESSAGES(TESSALY_CHECK_SCRIPT_MESSAGE) }
};
} // namespace pravix

#undef TESSALY_CHECK_SCRIPT_MESSAGE
