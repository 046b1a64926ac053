#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

class GameObject;
class Object;
struct MessageData;

// Messages to scripts by name and engine messages to script components. A receiver may destroy
// anything, its own game object included: senders hold instance IDs across calls, never pointers.
// Main thread.

// True when some component of the game object received it; nothing is sent to an inactive object.
// The options are the managed send options and are not read: no error is reported when nothing
// receives a message.
bool SendMessageToGameObject(GameObject& gameObject, const char* name, ManagedObjectPtr argument, int32_t options);
// The object, then its children depth first, as they were when each level was reached.
bool BroadcastMessage(GameObject& gameObject, const char* name, ManagedObjectPtr argument, int32_t options);
// The object, then each ancestor up to the root.
bool SendMessageUpwards(GameObject& gameObject, const char* name, ManagedObjectPtr argument, int32_t options);

// The handler pair the message registry calls for script components.
void HandleScriptMessage(Object* behaviour, int32_t messageIndex, MessageData* data);
bool CanHandleScriptMessage(Object* behaviour, int32_t messageIndex, MessageData* data);
void RegisterScriptMessageHandlers();
