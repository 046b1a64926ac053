#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"

// The native side of TessalyEngine.Object: names, hide flags, identity, destruction, searches by type and
// cloning. A managed engine object arrives as its managed reference; misuse raises into the caller.

pravix::String* ObjectGetName(pravix::Object* self);
void ObjectSetName(pravix::Object* self, pravix::String* name);
// Bits 13 to 19 of the flags word.
int32_t ObjectGetHideFlags(pravix::Object* self);
void ObjectSetHideFlags(pravix::Object* self, int32_t flags);
// "name (Namespace.Class)", or "null" for a null or destroyed receiver.
pravix::String* ObjectToString(pravix::Object* self);
int32_t ObjectGetOffsetOfInstanceIDInCPlusPlusObject();
// TessalyEngine.TessalyException "EnsureRunningOnMainThread can only be called from the main thread" on
// any thread but the one engine start-up recorded.
void ObjectEnsureRunningOnMainThread();
// Live in the registry, or still loadable from a file; never for 0. Any thread.
bool ObjectDoesObjectWithInstanceIDExist(int32_t instanceID);

// Null or destroyed objects are left alone. With no delay the behaviours go off at once.
void ObjectDestroy(pravix::Object* object, float delay);
void ObjectDestroyObject(pravix::Object* object, float delay);
void ObjectDestroyImmediate(pravix::Object* object, bool allowDestroyingAssets);
void ObjectDontDestroyOnLoad(pravix::Object* object);

// Arrays of the type's class; the first two leave out assets, hidden objects and inactive ones.
pravix::Object* ObjectFindObjectsOfType(pravix::Object* type);
pravix::Object* ObjectFindSceneObjectsOfType(pravix::Object* type);
pravix::Object* ObjectFindObjectsOfTypeIncludingAssets(pravix::Object* type);

// The copy's managed object; the source (and the parent) must be live.
pravix::Object* ObjectInternalCloneSingle(pravix::Object* source);
pravix::Object* ObjectInternalCloneSingleWithParent(pravix::Object* source, pravix::Object* parent,
                                                    bool keepWorldPosition);
// The copy placed at the world position and rotation, under the parent in the second form.
pravix::Object* ObjectInternalInstantiateSingle(pravix::Object* source, TessalyEngine::Vector3* position,
                                                TessalyEngine::Quaternion* rotation);
pravix::Object* ObjectInternalInstantiateSingleWithParent(pravix::Object* source, pravix::Object* parent,
                                                          TessalyEngine::Vector3* position,
                                                          TessalyEngine::Quaternion* rotation);
