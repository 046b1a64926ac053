#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Quaternion;
struct Vector3;
} // namespace TessalyEngine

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

namespace TessalyEngine::InternalCalls
{
TESSALY_OBJECT_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
