#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

// The native side of TessalyEngine.PravixBehaviour (delayed calls by name, coroutines, the GUI layout
// switch), TessalyEngine.ScriptableObject (creation) and TessalyEngine.Coroutine (release of a handle).

void PravixBehaviourInvoke(pravix::Object* self, pravix::String* methodName, float time);
// TessalyException "Invoke repeat rate has to be larger than 0.00001F)" for a rate neither 0 nor above it.
void PravixBehaviourInvokeRepeating(pravix::Object* self, pravix::String* methodName, float time, float repeatRate);
void PravixBehaviourCancelInvoke(pravix::Object* self, pravix::String* methodName);
void PravixBehaviourInternalCancelInvokeAll(pravix::Object* self);
bool PravixBehaviourIsInvoking(pravix::Object* self, pravix::String* methodName);
bool PravixBehaviourInternalIsInvokingAll(pravix::Object* self);
// The handle of a coroutine still running after its first step, else null.
pravix::Object* PravixBehaviourStartCoroutineAutoInternal(pravix::Object* self, pravix::Object* enumerator);
pravix::Object* PravixBehaviourStartCoroutine(pravix::Object* self, pravix::String* methodName, pravix::Object* value);
void PravixBehaviourStopCoroutine(pravix::Object* self, pravix::String* methodName);
void PravixBehaviourStopCoroutineViaEnumeratorAuto(pravix::Object* self, pravix::Object* enumerator);
void PravixBehaviourStopCoroutineAuto(pravix::Object* self, pravix::Object* coroutine);
void PravixBehaviourStopAllCoroutines(pravix::Object* self);
bool PravixBehaviourGetUseGUILayout(pravix::Object* self);
void PravixBehaviourSetUseGUILayout(pravix::Object* self, bool useGUILayout);

// A scriptable object made with new gets its native object, with a warning.
void ScriptableObjectInternalCreateScriptableObject(pravix::Object* self);
pravix::Object* ScriptableObjectCreateInstance(pravix::String* className);
pravix::Object* ScriptableObjectCreateInstanceFromType(pravix::Object* type);

// The handle's finalizer, on the collector's thread: the record is released on the main thread.
void CoroutineReleaseCoroutine(pravix::Object* self);
