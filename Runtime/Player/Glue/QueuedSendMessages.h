#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/Pravix/ScriptingTypes.h"

class GameObject;

// Messages queued for named game objects, delivered to their scripts once per frame by the player
// loop. Any thread may queue; delivery runs on the main thread.

// A tagged value: the type code says which member holds it.
struct MessageArgument
{
    enum Type : int32_t
    {
        kNone = 0,
        kInteger = 2,
        kFloat = 3,
        kString = 4,
        kArray = 5,
    };

    int32_t type = kNone;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    std::vector<MessageArgument> elements;
};

// Deeper arguments arrive as null.
constexpr int kMaxMessageArgumentDepth = 10;

// A boxed integer or single, a managed string, an object array of converted elements; null for
// other type codes and past the depth limit.
ManagedObjectPtr MessageArgumentToManaged(const MessageArgument& argument);

// What delivery needs of the object model and the scripting bridge; both register it at start-up.
class QueuedMessageReceiver
{
public:
    virtual ~QueuedMessageReceiver() = default;
    // Null for an empty name or no match; a leading "/" is allowed.
    virtual GameObject* FindGameObjectByName(const char* name) = 0;
    // Invokes the method on every script of the object that has it; false when none has it.
    virtual bool SendMessageToGameObjectScripts(GameObject& object, const char* method, ManagedObjectPtr argument) = 0;
};

// Null unregisters. Without a receiver no object is found. The scripting bridge's unit will fill it; the
// bridge is not built yet.
inline void SetQueuedMessageReceiver(QueuedMessageReceiver* receiver)
{
    ModuleServiceSlot<QueuedMessageReceiver>::Set(receiver);
}
inline QueuedMessageReceiver* GetQueuedMessageReceiver()
{
    return ModuleServiceSlot<QueuedMessageReceiver>::Get();
}

void QueueSendMessage(const char* objectName, const char* methodName, const MessageArgument& argument);
size_t QueuedSendMessageCount();
// Delivers the messages queued before the call, in order; messages that delivery queues wait for
// the next call.
void DeliverQueuedSendMessages();
