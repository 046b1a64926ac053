#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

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

namespace TessalyEngine::InternalCalls
{
TESSALY_GAME_OBJECT_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
