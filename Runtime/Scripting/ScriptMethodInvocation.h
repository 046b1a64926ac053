#pragma once
#include "Runtime/Pravix/ScriptingTypes.h"

class PravixBehaviour;
struct CoroutineRecord;

// Calls by name and the built-in calls that may return an enumerator: one optional argument, converted
// to the method's one parameter where the conversion is lossless enough to be meant. Main thread.

// The method's result, or null; a raised exception is handed out, not logged. A method that wants
// more arguments than given is refused with an error against the behaviour.
ManagedObjectPtr InvokeMethodWithOptionalArgument(PravixBehaviour& behaviour, ManagedMethodHandle method,
                                                  ManagedObjectPtr argument, ManagedObjectPtr* exception);
// As above, logging the exception against the behaviour; a returned enumerator runs as a coroutine,
// whose record comes back while it still runs.
CoroutineRecord* InvokeMethodOrStartCoroutine(PravixBehaviour& behaviour, ManagedMethodHandle method,
                                              ManagedObjectPtr argument);
