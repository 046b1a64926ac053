#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"

// The native side of TessalyEngine.Transform: placement in world and local space, the hierarchy, path
// lookup, conversions between spaces and turning. Every call raises the empty null-reference exception
// for a null or destroyed receiver.

void TransformGetPosition(pravix::Object* self, TessalyEngine::Vector3* result);
void TransformSetPosition(pravix::Object* self, TessalyEngine::Vector3* value);
void TransformGetLocalPosition(pravix::Object* self, TessalyEngine::Vector3* result);
void TransformSetLocalPosition(pravix::Object* self, TessalyEngine::Vector3* value);
void TransformGetRotation(pravix::Object* self, TessalyEngine::Quaternion* result);
void TransformSetRotation(pravix::Object* self, TessalyEngine::Quaternion* value);
void TransformGetLocalRotation(pravix::Object* self, TessalyEngine::Quaternion* result);
void TransformSetLocalRotation(pravix::Object* self, TessalyEngine::Quaternion* value);
void TransformGetLocalScale(pravix::Object* self, TessalyEngine::Vector3* result);
void TransformSetLocalScale(pravix::Object* self, TessalyEngine::Vector3* value);
void TransformGetLossyScale(pravix::Object* self, TessalyEngine::Vector3* result);
void TransformGetWorldToLocalMatrix(pravix::Object* self, TessalyEngine::Matrix4x4* result);
void TransformGetLocalToWorldMatrix(pravix::Object* self, TessalyEngine::Matrix4x4* result);

pravix::Object* TransformGetParentInternal(pravix::Object* self);
// A null or destroyed parent makes the transform a root; the world placement stays.
void TransformSetParentInternal(pravix::Object* self, pravix::Object* parent);
void TransformSetParent(pravix::Object* self, pravix::Object* parent, bool worldPositionStays);
pravix::Object* TransformGetRoot(pravix::Object* self);
int32_t TransformGetChildCount(pravix::Object* self);
// TessalyException "Transform child out of bounds" outside 0 to childCount - 1.
pravix::Object* TransformGetChild(pravix::Object* self, int32_t index);
void TransformSetAsFirstSibling(pravix::Object* self);
// Inactive children are searched too.
pravix::Object* TransformFind(pravix::Object* self, pravix::String* path);
// The parent is required: null or destroyed raises like a destroyed receiver.
bool TransformIsChildOf(pravix::Object* self, pravix::Object* parent);
bool TransformGetHasChanged(pravix::Object* self);
void TransformSetHasChanged(pravix::Object* self, bool changed);

void TransformTransformDirection(pravix::Object* self, TessalyEngine::Vector3* direction,
                                 TessalyEngine::Vector3* result);
void TransformInverseTransformDirection(pravix::Object* self, TessalyEngine::Vector3* direction,
                                        TessalyEngine::Vector3* result);
void TransformTransformPoint(pravix::Object* self, TessalyEngine::Vector3* point, TessalyEngine::Vector3* result);
void TransformInverseTransformPoint(pravix::Object* self, TessalyEngine::Vector3* point,
                                    TessalyEngine::Vector3* result);
void TransformRotateAroundInternal(pravix::Object* self, TessalyEngine::Vector3* worldAxis, float radians);
// Turns the forward axis towards the point; a point at the transform's own position changes nothing.
void TransformLookAt(pravix::Object* self, TessalyEngine::Vector3* worldPosition, TessalyEngine::Vector3* worldUp);
