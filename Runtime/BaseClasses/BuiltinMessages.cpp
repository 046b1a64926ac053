#include "Runtime/BaseClasses/BuiltinMessages.h"

#include "Runtime/BaseClasses/MessageRegistry.h"

MessageDef kOnTriggerEnter("OnTriggerEnter", "Collider", 1);
MessageDef kOnTriggerExit("OnTriggerExit", "Collider", 1);
MessageDef kOnTriggerStay("OnTriggerStay", "Collider", 1);
MessageDef kOnCollisionEnter("OnCollisionEnter", "Collision", 1);
MessageDef kOnCollisionExit("OnCollisionExit", "Collision", 1);
MessageDef kOnCollisionStay("OnCollisionStay", "Collision", 1);
MessageDef kOnCollisionEnter2D("OnCollisionEnter2D", "Collision2D", 1);
MessageDef kOnCollisionExit2D("OnCollisionExit2D", "Collision2D", 1);
MessageDef kOnCollisionStay2D("OnCollisionStay2D", "Collision2D", 1);
MessageDef kOnTriggerEnter2D("OnTriggerEnter2D", "Collider2D", 1);
MessageDef kOnTriggerExit2D("OnTriggerExit2D", "Collider2D", 1);
MessageDef kOnTriggerStay2D("OnTriggerStay2D", "Collider2D", 1);
MessageDef kOnJointBreak2D("OnJointBreak2D", "JointBreakData2D", 1);
MessageDef kOnJointBreak("OnJointBreak", "float", 1);
MessageDef kOnTransformChanged("OnTransformChanged", "int", 0);
MessageDef kOnBeforeTransformParentChanged("OnBeforeTransformParentChanged", static_cast<const char*>(nullptr), 1);
MessageDef kOnTransformParentChanged("OnTransformParentChanged", static_cast<const char*>(nullptr), 1);
MessageDef kOnTransformChildrenChanged("OnTransformChildrenChanged", static_cast<const char*>(nullptr), 1);
MessageDef kOnParticleCollision("OnParticleCollision", "GameObject", 1);
MessageDef kOnParticleTrigger("OnParticleTrigger", static_cast<const char*>(nullptr), 1);
MessageDef kOnDidModifyMeshValidity("OnDidModifyMeshValidity", static_cast<const char*>(nullptr), 0);
MessageDef kOnDidModifyMeshDelete("OnDidModifyMeshDelete", "Mesh", 0);
MessageDef kOnDidModifyMeshBounds("OnDidModifyMeshBounds", static_cast<const char*>(nullptr), 0);
MessageDef kOnDidModifyMesh("OnDidModifyMesh", static_cast<const char*>(nullptr), 0);
MessageDef kOnLayersChanged("OnLayersChanged", static_cast<const char*>(nullptr), 0);
MessageDef kOnDestroyedComponent("OnDestroyedComponent", static_cast<const char*>(nullptr), 2);
MessageDef kOnDidAddComponent("OnDidAddComponent", "Component", 0);
MessageDef kOnDidRemoveComponent("OnDidRemoveComponent", "Component", 0);
MessageDef kOnBecameVisible("OnBecameVisible", static_cast<const char*>(nullptr), 1);
MessageDef kOnBecameInvisible("OnBecameInvisible", static_cast<const char*>(nullptr), 1);
MessageDef kOnWillRenderObject("OnWillRenderObject", static_cast<const char*>(nullptr), 5);
MessageDef kOnPreCull("OnPreCull", static_cast<const char*>(nullptr), 5);
MessageDef kOnPostRender("OnPostRender", static_cast<const char*>(nullptr), 5);
MessageDef kOnPreRender("OnPreRender", static_cast<const char*>(nullptr), 5);
MessageDef kOnControllerColliderHit("OnControllerColliderHit", "PravixObject", 1);
MessageDef kOnAnimatorMove("OnAnimatorMove", static_cast<const char*>(nullptr), 5);
MessageDef kOnAnimatorMoveBuiltin("OnAnimatorMoveBuiltin", "RootMotionData", 0);
MessageDef kOnAnimatorIK("OnAnimatorIK", "int", 5);
MessageDef kForceRecreateCollider("ForceRecreateCollider", static_cast<const char*>(nullptr), 0);
MessageDef kOnServerInitialized("OnServerInitialized", "int", 1, "NetworkPlayer");
MessageDef kOnPlayerConnected("OnPlayerConnected", "int", 1, "NetworkPlayer");
MessageDef kOnConnectedToServer("OnConnectedToServer", static_cast<const char*>(nullptr), 1);
MessageDef kOnPlayerDisconnected("OnPlayerDisconnected", "int", 1, "NetworkPlayer");
MessageDef kOnDisconnectedFromServer("OnDisconnectedFromServer", "int", 1, "NetworkDisconnection");
MessageDef kOnFailedToConnect("OnFailedToConnect", "int", 1, "NetworkConnectionError");
MessageDef kOnFailedToConnectToMasterServer("OnFailedToConnectToMasterServer", "int", 1, "NetworkConnectionError");
MessageDef kOnDisconnectedFromMasterServer("OnDisconnectedFromMasterServer", "int", 1, "NetworkDisconnection");
MessageDef kOnMasterServerEvent("OnMasterServerEvent", "int", 1, "MasterServerEvent");
MessageDef kOnLevelWasLoaded("OnLevelWasLoaded", "int", 1);
MessageDef kOnApplicationPause("OnApplicationPause", "bool", 1);
MessageDef kOnApplicationFocus("OnApplicationFocus", "bool", 1);
MessageDef kOnApplicationQuit("OnApplicationQuit", static_cast<const char*>(nullptr), 1);
MessageDef kOnTerrainChanged("OnTerrainChanged", "int", 1, "TerrainChangedFlags");
MessageDef kOnDidModifyAnimatorController("OnDidModifyAnimatorController", static_cast<const char*>(nullptr), 0);
MessageDef kOnDidModifyMotion("OnDidModifyMotion", static_cast<const char*>(nullptr), 0);
MessageDef kOnDidDeleteMotion("OnDidDeleteMotion", static_cast<const char*>(nullptr), 0);
MessageDef kOnDidVelocityChange("OnDidVelocityChange", "Vector3f", 4);
MessageDef kOnDidModifyAvatar("OnDidModifyAvatar", static_cast<const char*>(nullptr), 0);
MessageDef kOnRectTransformRemoved("OnRectTransformRemoved", static_cast<const char*>(nullptr), 1);
MessageDef kOnDidModifyAudioMixer("OnDidModifyAudioMixer", static_cast<const char*>(nullptr), 0);
MessageDef kOnChangeAudioMixerFloat("OnChangeAudioMixerFloat", "AudioMixerLiveUpdateFloat", 0);
MessageDef kOnChangeAudioMixerMute("OnChangeAudioMixerMute", "AudioMixerLiveUpdateBool", 0);
MessageDef kOnChangeAudioMixerSolo("OnChangeAudioMixerSolo", "AudioMixerLiveUpdateBool", 0);
MessageDef kOnChangeAudioMixerBypassGroupEffects("OnChangeAudioMixerBypassGroupEffects", "AudioMixerLiveUpdateBool", 0);
MessageDef kOnChangeAudioMixerBypassSingleEffect("OnChangeAudioMixerBypassSingleEffect", "AudioMixerLiveUpdateBool", 0);
MessageDef kOnRectTransformDimensionsChange("OnRectTransformDimensionsChange", static_cast<const char*>(nullptr), 1);
MessageDef kOnMovieEvent("OnMovieEvent", "int", 1);
MessageDef kOnCanvasGroupChanged("OnCanvasGroupChanged", static_cast<const char*>(nullptr), 1);
MessageDef kOnCanvasHierarchyChanged("OnCanvasHierarchyChanged", static_cast<const char*>(nullptr), 1);
MessageDef kOnSetPolygon2D("OnSetPolygon2D", "Polygon2D", 0);
MessageDef kOnMeshFilterChanged("OnMeshFilterChanged", static_cast<const char*>(nullptr), 0);

void RegisterBuiltinMessages()
{
    MessageDef* const definitions[] = {
        &kOnTriggerEnter,
        &kOnTriggerExit,
        &kOnTriggerStay,
        &kOnCollisionEnter,
        &kOnCollisionExit,
        &kOnCollisionStay,
        &kOnCollisionEnter2D,
        &kOnCollisionExit2D,
        &kOnCollisionStay2D,
        &kOnTriggerEnter2D,
        &kOnTriggerExit2D,
        &kOnTriggerStay2D,
        &kOnJointBreak2D,
        &kOnJointBreak,
        &kOnTransformChanged,
        &kOnBeforeTransformParentChanged,
        &kOnTransformParentChanged,
        &kOnTransformChildrenChanged,
        &kOnParticleCollision,
        &kOnParticleTrigger,
        &kOnDidModifyMeshValidity,
        &kOnDidModifyMeshDelete,
        &kOnDidModifyMeshBounds,
        &kOnDidModifyMesh,
        &kOnLayersChanged,
        &kOnDestroyedComponent,
        &kOnDidAddComponent,
        &kOnDidRemoveComponent,
        &kOnBecameVisible,
        &kOnBecameInvisible,
        &kOnWillRenderObject,
        &kOnPreCull,
        &kOnPostRender,
        &kOnPreRender,
        &kOnControllerColliderHit,
        &kOnAnimatorMove,
        &kOnAnimatorMoveBuiltin,
        &kOnAnimatorIK,
        &kForceRecreateCollider,
        &kOnServerInitialized,
        &kOnPlayerConnected,
        &kOnConnectedToServer,
        &kOnPlayerDisconnected,
        &kOnDisconnectedFromServer,
        &kOnFailedToConnect,
        &kOnFailedToConnectToMasterServer,
        &kOnDisconnectedFromMasterServer,
        &kOnMasterServerEvent,
        &kOnLevelWasLoaded,
        &kOnApplicationPause,
        &kOnApplicationFocus,
        &kOnApplicationQuit,
        &kOnTerrainChanged,
        &kOnDidModifyAnimatorController,
        &kOnDidModifyMotion,
        &kOnDidDeleteMotion,
        &kOnDidVelocityChange,
        &kOnDidModifyAvatar,
        &kOnRectTransformRemoved,
        &kOnDidModifyAudioMixer,
        &kOnChangeAudioMixerFloat,
        &kOnChangeAudioMixerMute,
        &kOnChangeAudioMixerSolo,
        &kOnChangeAudioMixerBypassGroupEffects,
        &kOnChangeAudioMixerBypassSingleEffect,
        &kOnRectTransformDimensionsChange,
        &kOnMovieEvent,
        &kOnCanvasGroupChanged,
        &kOnCanvasHierarchyChanged,
        &kOnSetPolygon2D,
        &kOnMeshFilterChanged,
    };
    for (MessageDef* message : definitions)
        RegisterMessageDefinition(message);
}
