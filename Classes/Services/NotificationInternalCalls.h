#pragma once
#include "Runtime/Pravix/ScriptingTypes.h"

struct RemoteNotificationRecord;

// The managed TessalyEngine.iOS.LocalNotification and RemoteNotification keep their native object's
// address in their field "m_NativeRecord"; their members are these internal calls.
extern const char* const kNotificationWrapperField;

// Registers every member under its internal-call name; the shell calls it at start-up.
void RegisterNotificationInternalCalls();

// Binds a managed RemoteNotification to a copy of the record; its Destroy frees it.
void AttachRemoteNotificationRecord(ManagedObjectPtr notification, const RemoteNotificationRecord& record);
