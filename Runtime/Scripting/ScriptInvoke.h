#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

class Object;
class PravixBehaviour;

// Invoke and InvokeRepeating: a parameterless script method called by name from the delayed-call
// manager, with the name's UTF-8 copy as the call's user data. Main thread.

// Raises the managed TessalyException for a repeat rate that is neither 0 nor above 0.00001.
void ScheduleInvoke(PravixBehaviour& behaviour, ManagedObjectPtr name, float time, float repeatRate);
void CancelInvokeByName(PravixBehaviour& behaviour, ManagedObjectPtr name);
void CancelAllInvokes(PravixBehaviour& behaviour);
bool IsInvokingAny(PravixBehaviour& behaviour);
bool IsInvokingByName(PravixBehaviour& behaviour, ManagedObjectPtr name);

int32_t InvokeDelayedCallback(Object* behaviour, void* name);
int32_t FreeInvokeName(void* name);
