#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Matrix4x4;
struct Quaternion;
struct Vector3;
} // namespace TessalyEngine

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

namespace TessalyEngine::InternalCalls
{
TESSALY_TRANSFORM_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
