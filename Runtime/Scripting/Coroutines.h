#pragma once
#include "Runtime/Pravix/CoroutineRecord.h"
#include "Runtime/Pravix/ScriptingTypes.h"

class Object;
class PravixBehaviour;

// Script coroutines: managed enumerators stepped by the engine, each step scheduled by what the
// enumerator yielded. A record lives while a continuation holds it (a delayed call, or the link of a
// coroutine waiting for another); a wait on another record ends when that record dies, resumed when it
// finished and abandoned when it was stopped. Main thread only.

// True when started; the record while it still runs, else null.
bool StartCoroutine(PravixBehaviour& owner, ManagedObjectPtr enumerator, ManagedMethodHandle startMethod,
                    CoroutineRecord** record);
// The managed StartCoroutine forms: by method name with an optional argument, and from an enumerator.
CoroutineRecord* StartCoroutineByName(PravixBehaviour& owner, const char* name, ManagedObjectPtr argument);
ManagedObjectPtr StartCoroutineManaged(PravixBehaviour& owner, const char* name, ManagedObjectPtr argument);
ManagedObjectPtr StartCoroutineFromEnumerator(PravixBehaviour& owner, ManagedObjectPtr enumerator);
// After a script method call: a method declared to return an enumerator runs it as a coroutine.
CoroutineRecord* StartCoroutineIfEnumerator(PravixBehaviour& owner, ManagedMethodHandle method,
                                            ManagedObjectPtr result);

// False when the record no longer exists after the step; the flag says whether the step raised.
bool StepCoroutine(CoroutineRecord* record, bool* raised);
// The delayed-call callback of every wait.
int32_t ContinueCoroutine(Object* owner, void* record);
void HandleCoroutineYield(CoroutineRecord* record, ManagedObjectPtr current);

void StopCoroutineByName(PravixBehaviour& owner, const char* name);
void StopCoroutineByEnumerator(PravixBehaviour& owner, ManagedObjectPtr enumerator);
void StopCoroutineRecord(PravixBehaviour& owner, CoroutineRecord* record);
void StopAllCoroutines(PravixBehaviour& owner);
void DetachCoroutine(CoroutineRecord* record);
